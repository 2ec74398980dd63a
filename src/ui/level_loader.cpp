/*
 * Loads a scene in the background and keeps the loading screen current meanwhile. LoadLevel starts
 * LoadTask, which closes the open popup, begins the load, shows the screen and hands the load to
 * ProgressTask for polling. When the scene manager reports a loaded scene, HideLoadingScreen looks
 * the screen up afresh and hides it until the next load.
 */
#include "ui/level_loader.h"

#include <algorithm>
#include <utility>

#include "engine/entity.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "ui/ui_manager.h"

namespace game {

void LevelLoader::OnCreate() {
  Singleton::OnCreate();
  // An instance other than the registered one stops here, so it is not kept across scene loads.
  if (Instance() != this) return;
  GetEntity().KeepAcrossSceneLoads();
}

void LevelLoader::OnEnable() {
  Singleton::OnEnable();
  GetRuntime().Scenes().sceneLoaded.Subscribe(this, &LevelLoader::SceneManager_OnSceneLoaded);
  HideLoadingScreen();
}

void LevelLoader::OnDisable() {
  Singleton::OnDisable();
  GetRuntime().Scenes().sceneLoaded.Unsubscribe(this, &LevelLoader::SceneManager_OnSceneLoaded);
}

void LevelLoader::LoadLevel(int sceneIndex) {
  StartTask(LoadTask(sceneIndex));
}

void LevelLoader::SceneManager_OnSceneLoaded(const engine::SceneInfo&) {
  HideLoadingScreen();
}

void LevelLoader::HideLoadingScreen() {
  std::vector<LoadingScreen*> screens = GetRuntime().FindComponents<LoadingScreen>(true);
  // Null in a scene without a loading screen; the load then runs with nothing shown.
  loadingScreen = screens.empty() ? nullptr : screens.front();
  if (loadingScreen) loadingScreen->GetEntity().SetActive(false);
}

engine::Task LevelLoader::LoadTask(int sceneIndex) {
  if (UIManager* popups = UIManager::Instance()) popups->ClosePopup();
  if (!loadingScreen) loadingScreen = GetRuntime().FindComponent<LoadingScreen>();
  std::shared_ptr<engine::SceneLoad> load = GetRuntime().Scenes().LoadSceneAsync(sceneIndex);
  // An index outside the build list is a content error the scene manager has logged.
  if (!load) co_return;
  LoadingScreen* screen = loadingScreen.Get();
  if (screen) {
    if (!loadingScreenTips.empty()) {
      const int tip = engine::Random::Range(0, static_cast<int>(loadingScreenTips.size()));
      screen->SetBackground(loadingScreenTips[static_cast<size_t>(tip)]);
    }
    screen->GetEntity().SetActive(true);
  }
  // The shared pointer moves into ProgressTask, which keeps the load alive after this task ends.
  StartTask(ProgressTask(std::move(load)));
  co_await engine::NextFrame();
}

engine::Task LevelLoader::ProgressTask(std::shared_ptr<const engine::SceneLoad> load) {
  if (loadingScreen) loadingScreen->UpdateProgress(0);
  int counter = 0;
  std::string text = "Loading";
  const size_t bare = text.size();
  text.reserve(bare + 3);
  while (!load->IsDone()) {
    text.push_back('.');
    // Fetched anew at each step, because loadingScreen can be replaced during the wait.
    if (LoadingScreen* screen = loadingScreen.Get()) {
      // Dividing by 0.9 stretches the load's range over the whole bar: 0.45 gives 0.5 and 0.9
      // gives 1. The clamp holds later values at 1.
      screen->UpdateProgress(std::clamp(load->Progress() / LOADED_PROGRESS, 0.f, 1.f));
      screen->SetText(text);
    }
    // Runs after the text was shown, so the third dot stays for its step and the next starts over
    // with one: "Loading.", "Loading..", "Loading...", "Loading.".
    if (++counter % 3 == 0) {
      counter = 0;
      text.resize(bare);
    }
    co_await engine::WaitSeconds(STEP_SECONDS);
  }
}

}  // namespace game
