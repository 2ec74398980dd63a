#include "headless_driver.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "core/extension_methods.h"
#include "core/save_data.h"
#include "core/world_save_data.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "platform/save_error.h"
#include "platform/sqlite_save_store.h"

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
  // The store is chosen after the runtime exists: a new runtime starts from an empty device.
  std::unique_ptr<platform::SqliteSaveStore> store;
  try {
    store = std::make_unique<platform::SqliteSaveStore>(
        options.saveDir ? std::filesystem::path(*options.saveDir)
                        : platform::SqliteSaveStore::DefaultFolder());
  } catch (const platform::SaveError& failure) {
    std::fprintf(stderr, "Your saved progress could not be opened, so the game stops here: %s\n",
                 failure.what());
    return 1;
  }
  if (store->RecoveryMessage()) std::printf("%s\n", store->RecoveryMessage()->c_str());
  game::SaveData::UseStore(*store);
  const game::PlayerData player = game::WorldSaveData::GetPlayerData();
  std::printf("Progress is saved in %s (levels complete: %d).\n", store->DatabasePath().c_str(),
              player.levelsComplete);

  runtime.Scenes().SetBuildList({PlaceholderScene()});
  runtime.Scenes().LoadScene(0);
  std::printf(
      "Quarterturn runs headless over a placeholder scene: the game's scenes are not "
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
        {"levels_complete", player.levelsComplete},
        {"wall_seconds", wallSeconds},
    };
    std::printf("%s\n", summary.dump().c_str());
  }
  return 0;
}

}  // namespace app
