// Per-frame costs of the runner and the cube input: a running runner's frame, and a press and
// release against a track of cubes (the press ray meets every active collider).
#include <benchmark/benchmark.h>

#include "core/time_controller.h"
#include "engine/animator.h"
#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/input.h"
#include "engine/physics_body.h"
#include "engine/runtime.h"
#include "runner/health.h"
#include "runner/input_controller.h"
#include "runner/player_controller.h"
#include "track/cube.h"
#include "track/cube_rotator.h"
#include "track/level_controller.h"

namespace {

constexpr float FRAME = 1 / 60.f;

void RunnerFrame(benchmark::State& state) {
  engine::Runtime runtime;
  engine::Entity& track = runtime.CreateEntity("track");
  track.SetActive(false);  // only a source of (no) upgrades
  auto& driver = track.AddComponent<game::LevelController>();
  engine::Entity& entity = runtime.CreateEntity("runner");
  // The runner stays inactive until its three links are set, so nothing that reacts to activation
  // can find them missing.
  entity.SetActive(false);
  entity.AddComponent<engine::PhysicsBody>();
  auto& health = entity.AddComponent<game::Health>();
  auto& animator = entity.AddComponent<engine::Animator>();
  auto& runner = entity.AddComponent<game::PlayerController>();
  runner.controller = &driver;
  runner.health = &health;
  runner.characterAnimator = &animator;
  entity.SetActive(true);
  runner.Init(10, 0.1f, 1e9f, 0.5f, 3, 0);
  game::TimeController::StartGame();
  // One frame runs before the timed loop, so work done only on the first frame stays out of the
  // figures.
  runtime.Step(FRAME);
  for (auto _ : state) runtime.Step(FRAME);
}
BENCHMARK(RunnerFrame);

void PressAndReleaseOverTrack(benchmark::State& state) {
  engine::Runtime runtime;
  engine::Entity& cameraEntity = runtime.CreateEntity("camera");
  cameraEntity.tag = "MainCamera";
  auto& camera = cameraEntity.AddComponent<engine::Camera>();
  for (int i = 0; i < state.range(0); ++i) {
    engine::Entity& cube = runtime.CreateEntity("cube");
    cube.SetActive(false);
    // Has to match the bit set in detectionLayer below: layer 8 goes with the mask 1u << 8, which
    // is 256.
    cube.layer = 8;
    // The cubes stand one unit apart along z: 16 of them run from 5 to 20, 64 from 5 to 68.
    cube.GetTransform().SetPosition({0, -1, 5.f + static_cast<float>(i)});
    cube.AddComponent<engine::Collider>();
    cube.AddComponent<game::CubeRotator>();
    cube.AddComponent<game::Cube>();
    cube.SetActive(true);
  }
  engine::Entity& inputEntity = runtime.CreateEntity("input");
  auto& input = inputEntity.AddComponent<game::InputController>();
  input.detectionLayer = 1u << 8;
  input.doubleClickTime = 0;  // every press casts its ray
  game::TimeController::StartGame();
  runtime.Step(FRAME);
  // Aims at the position of the first cube, i = 0. The point is worked out once, so projecting it
  // adds nothing to the loop.
  const engine::Vec3 nearest = camera.WorldToScreenPoint({0, -1, 5});
  const engine::Vec2 press{nearest.x, nearest.y};
  for (auto _ : state) {
    // Press and release each get a step of their own, so one iteration is two frames.
    engine::Input::Get().InjectPointerDown(press);
    runtime.Step(FRAME);
    engine::Input::Get().InjectPointerUp({press.x, press.y + 30});
    runtime.Step(FRAME);
  }
  // An item is one press with its release, whatever the number of cubes.
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(PressAndReleaseOverTrack)->Arg(16)->Arg(64);

}  // namespace

// Expands to main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
