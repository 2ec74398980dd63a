#include "content/game_scenes.h"

#include <memory>

#include "content/audio_builders.h"
#include "content/game_content.h"
#include "content/interface_builders.h"
#include "content/scene_services.h"
#include "content/shop_screen.h"
#include "engine/entity.h"
#include "engine/scene.h"
#include "monetisation/open_store.h"
#include "ui/initial_loading.h"
#include "ui/level_loader.h"
#include "ui/play_level.h"
#include "ui/save_recovery_alert.h"
#include "ui/start_screen.h"

namespace content {
namespace {

// The level loader lives for the whole game from the first scene that holds one; every scene
// holds one, so a scene loaded first (a test, a run played at once) can still move on. Later
// copies give way to the first.
void BuildLevelLoader(engine::Scene& scene, const GameContent& content) {
  engine::Entity& loader = scene.CreateEntity("LevelLoader");
  loader.AddComponent<game::LevelLoader>().loadingScreenTips = content.LoadingTips();
}

engine::SceneDefinition Boot(const GameContent& content) {
  return {"Boot", [&content](engine::Scene& scene) {
            BuildLoadingScreen(scene, content);
            BuildLevelLoader(scene, content);
            BuildSoundManager(scene, content);
            engine::Entity& boot = scene.CreateEntity("InitialLoading");
            boot.AddComponent<game::PlayLevel>().sceneIndex = START_SCENE_INDEX;
            boot.AddComponent<game::InitialLoading>();
          }};
}

engine::SceneDefinition StartScreenScene(const GameContent& content,
                                         std::shared_ptr<std::optional<std::string>> report) {
  return {
      "StartScreen", [&content, report](engine::Scene& scene) {
        BuildLoadingScreen(scene, content);
        BuildNotifications(scene, content);
        BuildPopupManager(scene, content);
        BuildSoundManager(scene, content);
        BuildMusicPlayer(scene, content, content.Sounds().menuSongs);
        auto& start = scene.CreateEntity("StartScreen").AddComponent<game::StartScreen>();
        engine::Entity& menu =
            BuildMenu(scene, content, START_MENU_PLAY, [&start] { start.PlayGame(); });
        AddShellActions(menu, content, START_MENU_SETTINGS, START_MENU_TUTORIAL);
        // Said once, on the first start screen of the process.
        if (*report) {
          scene.CreateEntity("SaveRecoveryAlert").AddComponent<game::SaveRecoveryAlert>().message =
              **report;
          report->reset();
        }
      }};
}

// The world map comes with its own change; until then the island is a shell whose play button
// starts a run and whose shop button shows the store. A player reaches the shop before any run,
// so the island holds the inventory too.
engine::SceneDefinition IslandShell(const GameContent& content) {
  return {"IslandLevel", [&content](engine::Scene& scene) {
            BuildLoadingScreen(scene, content);
            BuildLevelLoader(scene, content);
            BuildInventory(scene, content);
            BuildNotifications(scene, content);
            BuildPopupManager(scene, content);
            BuildSoundManager(scene, content);
            BuildMusicPlayer(scene, content, content.Sounds().menuSongs);
            engine::Entity& store = BuildShop(scene, content);
            engine::Entity& menu = BuildMenu(scene, content, ISLAND_MENU_PLAY,
                                             [] { game::PlayLevel::Play(RUN_SCENE_INDEX); });
            AddShellActions(menu, content, ISLAND_MENU_SETTINGS, ISLAND_MENU_TUTORIAL);
            auto& opener = menu.AddComponent<game::OpenStore>();
            opener.store = &store;
            AddMenuAction(menu, content, ISLAND_MENU_SHOP, [&opener] { opener.Open(); });
          }};
}

engine::SceneDefinition Run(const GameContent& content, RunSceneOptions options) {
  engine::SceneDefinition run = RunScene(content, options);
  auto buildTrack = std::move(run.build);
  run.build = [&content, buildTrack](engine::Scene& scene) {
    buildTrack(scene);
    BuildLoadingScreen(scene, content);
    BuildLevelLoader(scene, content);
    BuildNotifications(scene, content);
  };
  return run;
}

}  // namespace

std::vector<engine::SceneDefinition> GameScenes(const GameContent& content, GameStart start) {
  auto report = std::make_shared<std::optional<std::string>>(std::move(start.saveRecoveryMessage));
  return {Boot(content), IslandShell(content), StartScreenScene(content, report),
          Run(content, start.run)};
}

}  // namespace content
