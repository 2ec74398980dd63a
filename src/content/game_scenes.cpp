/*
 * Pairs each scene's name with a function that fills the scene from the game content, and returns
 * the four pairs as one list. The functions put together pieces from the shared builders; the run
 * is different, as it wraps a definition made elsewhere and adds its interface on top. Each of the
 * functions here holds the content by reference, so the content must outlive the definitions.
 */
#include "content/game_scenes.h"

#include <memory>

#include "content/audio_builders.h"
#include "content/game_content.h"
#include "content/interface_builders.h"
#include "content/island_scene.h"
#include "content/scene_services.h"
#include "engine/entity.h"
#include "engine/scene.h"
#include "ui/initial_loading.h"
#include "ui/level_loader.h"
#include "ui/play_level.h"

namespace content {
namespace {

engine::SceneDefinition Boot(const GameContent& content) {
  return {"Boot", [&content](engine::Scene& scene) {
            BuildLoadingScreen(scene, content);
            BuildLevelLoader(scene, content);
            BuildSoundManager(scene, content);
            engine::Entity& boot = scene.CreateEntity("InitialLoading");
            // START_SCENE_INDEX is 2, the third entry of the list GameScenes returns.
            boot.AddComponent<game::PlayLevel>().sceneIndex = START_SCENE_INDEX;
            boot.AddComponent<game::InitialLoading>();
          }};
}

engine::SceneDefinition StartScreenScene(const GameContent& content) {
  return {START_SCENE, [&content](engine::Scene& scene) {
            BuildLoadingScreen(scene, content);
            BuildNotifications(scene, content);
            BuildPopupManager(scene, content);
            BuildSoundManager(scene, content);
            BuildMusicPlayer(scene, content, content.Sounds().menuSongs);
            BuildMenu(scene, content, START_MENU_PLAY.layout);
          }};
}

engine::SceneDefinition Run(const GameContent& content, RunSceneOptions options) {
  engine::SceneDefinition run = RunScene(content, options);
  // Moved out before run.build is replaced, so the new function calls the track's own build and
  // not itself.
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
  // The position is the scene index: Boot 0, island 1, start screen 2, run 3. Reordering this list
  // means changing the index constants with it.
  return {Boot(content), IslandScene(content), StartScreenScene(content), Run(content, start.run)};
}

}  // namespace content
