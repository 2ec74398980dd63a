// Per-frame cost of pickups: a field of coins at rest, turning, or all flying to a target. A coin
// at rest should cost next to nothing, so the first line is the floor of a track full of pickups.
#include <benchmark/benchmark.h>

#include "core/time_controller.h"
#include "engine/entity.h"
#include "engine/runtime.h"
#include "pickups/coin.h"

namespace {

constexpr float FRAME = 1 / 60.f;

enum Motion { AT_REST = 0, TURNING = 1, FLYING = 2 };

void CoinsFrame(benchmark::State& state) {
  engine::Runtime runtime;
  game::TimeController::StartGame();
  engine::Entity& target = runtime.CreateEntity("target");
  const auto motion = static_cast<Motion>(state.range(1));
  for (int i = 0; i < state.range(0); ++i) {
    engine::Entity& entity = runtime.CreateEntity("coin");
    entity.GetTransform().SetPosition({0, 0, 1e6f + static_cast<float>(i)});  // never arrives
    game::Coin& coin = entity.AddComponent<game::Coin>();
    if (motion == TURNING) coin.rotation = {0, 90, 0};
    // A timer far off, so the coins fly for the whole measurement.
    coin.unfollowAfter = 1e9f;
    if (motion == FLYING) coin.SetTarget(&target);
  }
  runtime.Step(FRAME);
  for (auto _ : state) runtime.Step(FRAME);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(CoinsFrame)->ArgsProduct({{200}, {AT_REST, TURNING, FLYING}});

}  // namespace

BENCHMARK_MAIN();
