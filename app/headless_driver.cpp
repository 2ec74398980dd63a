#include "headless_driver.h"

#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "core/extension_methods.h"
#include "engine/random.h"
#include "engine/runtime.h"

namespace app {
namespace {

constexpr float kFrameSeconds = 1.f / 60.f;

// Stands in for the game's scenes until they exist: a runtime with nothing to play.
engine::SceneDefinition PlaceholderScene() {
  return {"Placeholder", [](engine::Scene& scene) { scene.CreateEntity("Placeholder"); }};
}

}  // namespace

int RunHeadless(const Options& options) {
  auto started = std::chrono::steady_clock::now();
  engine::Runtime runtime;
  if (options.seed) {
    engine::Random::InitState(*options.seed);
    game::ExtensionMethods::SeedShuffle(*options.seed);
  }
  runtime.Scenes().SetBuildList({PlaceholderScene()});
  runtime.Scenes().LoadScene(0);
  std::printf("Quarterturn runs headless over a placeholder scene: the game's scenes are not "
              "built yet, so there is nothing to play.\n");
  if (options.autopilot) std::printf("The autopilot has no runs to play yet.\n");

  for (int frame = 0; frame < options.frames; ++frame) runtime.Step(kFrameSeconds);

  double wallSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("Stepped %d frames (%.1f game seconds) in %.3f s.\n", options.frames,
              runtime.time.time, wallSeconds);
  if (options.json) {
    nlohmann::json summary{
        {"scene", runtime.Scenes().GetActiveScene().Name()},
        {"runs", 0},
        {"won", 0},
        {"lost", 0},
        {"frames", options.frames},
        {"entities_created", runtime.EntitiesCreated()},
        {"wall_seconds", wallSeconds},
    };
    std::printf("%s\n", summary.dump().c_str());
  }
  return 0;
}

}  // namespace app
