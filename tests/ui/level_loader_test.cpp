/*
 * Tests scene loading over a build list of three scenes: Boot, which holds the loader, then Run
 * and IslandLevel. Boot() loads the first scene, steps the frame in which the switch happens and
 * picks up the loader, which outlives later scene changes. The tests then start a load, step
 * frames by hand and read the active scene, the loading screen and the names collected in loaded.
 * Background loading advances by frames and the clock by fixed steps, so progress can be checked
 * with exact numbers. The later tests cover the components that start a load and the label of the
 * next-level button.
 */
#include "ui/level_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/save_data.h"
#include "core/time_controller.h"
#include "core/world_save_data.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "platform/memory_save_store.h"
#include "platform/popup_widget.h"
#include "ui/custom_popup_opener.h"
#include "ui/initial_loading.h"
#include "ui/next_level_button.h"
#include "ui/play_level.h"
#include "ui/restart_level.h"
#include "ui/start_screen.h"
#include "ui/ui_manager.h"

namespace game {
namespace {

// Differs from every tip used below, so a background left alone can be told from one that was
// given a tip.
constexpr const char* DESIGNED_BACKGROUND = "designed";

// A loading screen with its bar, text and background as the content builds it.
LoadingScreen& AddLoadingScreen(engine::Entity& parent) {
  engine::Entity& entity = parent.CreateChild("loading screen");
  auto& screen = entity.AddComponent<LoadingScreen>();
  screen.background = &entity.CreateChild("background").AddComponent<engine::Image>();
  screen.background->sprite = DESIGNED_BACKGROUND;
  screen.progressBar = &entity.CreateChild("bar").AddComponent<engine::Image>();
  screen.progressText = &entity.CreateChild("text").AddComponent<engine::Text>();
  return screen;
}

// Boot (the loader and its screen), Run and IslandLevel (each with a screen of its own).
class SceneLoadingTest : public ::testing::Test {
 protected:
  SceneLoadingTest() {
    // Points the static save data at this fixture's memory store before a scene is loaded.
    SaveData::UseStore(store);
    auto withScreen = [](engine::Scene& scene) { AddLoadingScreen(scene.CreateEntity("canvas")); };
    runtime.Scenes().SetBuildList({{"Boot",
                                    [this](engine::Scene& scene) {
                                      engine::Entity& root = scene.CreateEntity("loader");
                                      // A second boot's copy gives way to the kept one.
                                      root.AddComponent<LevelLoader>().loadingScreenTips = tips;
                                      // Every build of Boot replaces this reference, so after a
                                      // repeated boot it means the screen of the newest scene.
                                      bootScreen = &AddLoadingScreen(scene.CreateEntity("canvas"));
                                      // Read when the scene is built, not when the list is set. A
                                      // test can therefore assign bootBuild, and tips likewise,
                                      // after construction, but must do so before it loads Boot.
                                      if (bootBuild) bootBuild(scene);
                                    }},
                                   {"Run", withScreen},
                                   {"IslandLevel", withScreen}});
    runtime.Scenes().sceneLoaded.Subscribe(
        nullptr, [this](const engine::SceneInfo& info) { loaded.push_back(info.name); });
  }
  // LoadScene takes effect in the next step, so one frame has to run before the loader is fetched.
  // Clearing loaded drops Boot's own entry and leaves the loads a test starts.
  void Boot() {
    runtime.Scenes().LoadScene(0);
    Frames(1);
    loader = LevelLoader::Instance();
    loaded.clear();
  }
  void Frames(int count, float seconds = 0.05f) {
    for (int i = 0; i < count; ++i) runtime.Step(seconds);
  }
  const std::string& ActiveScene() { return runtime.Scenes().GetActiveScene().Name(); }

  engine::Runtime runtime;
  platform::MemorySaveStore store;
  std::vector<std::string> tips;
  std::function<void(engine::Scene&)> bootBuild;
  LevelLoader* loader = nullptr;
  engine::Ref<LoadingScreen> bootScreen;
  std::vector<std::string> loaded;
};

TEST_F(SceneLoadingTest, TheLoaderHidesTheScreenOfEachSceneAndOutlivesIt) {
  Boot();
  EXPECT_EQ(loader->loadingScreen, bootScreen.Get());
  EXPECT_FALSE(bootScreen->GetEntity().ActiveSelf());
  loader->LoadLevel(1);
  // The screen is up as soon as LoadLevel returns, before a frame has run.
  EXPECT_TRUE(bootScreen->GetEntity().ActiveInHierarchy());
  Frames(10);
  ASSERT_EQ(ActiveScene(), "Run");
  EXPECT_EQ(LevelLoader::Instance(), loader);
  ASSERT_NE(loader->loadingScreen, nullptr);
  // After the switch the loader must have let go of the old scene's screen, found the one in Run
  // and hidden it, with no task left over from the load.
  EXPECT_NE(loader->loadingScreen, bootScreen.Get());
  EXPECT_EQ(loader->loadingScreen->GetEntity().GetScene().Name(), "Run");
  EXPECT_FALSE(loader->loadingScreen->GetEntity().ActiveSelf());
  EXPECT_EQ(loader->RunningTaskCount(), 0);
}

struct PaceCase {
  const char* name;
  float timeScale;
  int framesPerStep;  // frames of 0.05 s between two progress updates
};

class ProgressPaceTest : public SceneLoadingTest, public ::testing::WithParamInterface<PaceCase> {};

TEST_P(ProgressPaceTest, TheBarAndTheDotsMoveEveryFifthOfAScaledSecond) {
  constexpr int LOAD_FRAMES = 60;
  // The slowest case steps 4 updates of 8 frames, 32 in all, so a load of 60 frames cannot finish
  // and change the scene during the test.
  runtime.Scenes().backgroundLoadFrames = LOAD_FRAMES;
  runtime.time.timeScale = GetParam().timeScale;
  Boot();
  LoadingScreen& screen = *bootScreen;
  loader->LoadLevel(1);
  EXPECT_FLOAT_EQ(screen.progressBar->fillAmount, 0);
  EXPECT_EQ(screen.GetText(), "Loading.");
  // The dots cycle through one, two and three. LoadLevel already shows one, so the first update
  // brings two.
  const std::vector<std::string> dots = {"Loading..", "Loading...", "Loading.", "Loading.."};
  for (size_t update = 0; update < dots.size(); ++update) {
    const std::string before = screen.GetText();
    // Stops one frame short of the update to show that the text does not change early; the single
    // frame after it must then change it.
    Frames(GetParam().framesPerStep - 1);
    EXPECT_EQ(screen.GetText(), before) << "update " << update;
    Frames(1);
    EXPECT_EQ(screen.GetText(), dots[update]) << "update " << update;
    // The load has advanced one step at the end of every frame before this one.
    const int framesLoaded = static_cast<int>(update + 1) * GetParam().framesPerStep - 1;
    EXPECT_NEAR(screen.progressBar->fillAmount, static_cast<float>(framesLoaded) / LOAD_FRAMES,
                1e-5);
  }
}

// Updates are 0.2 scaled seconds apart. A frame of 0.05 s counts in full at scale 1, which takes 4
// frames, and as 0.025 s at scale 0.5, which takes 8.
INSTANTIATE_TEST_SUITE_P(Scales, ProgressPaceTest,
                         ::testing::Values(PaceCase{"RealTime", 1, 4},
                                           PaceCase{"SlowMotion", 0.5f, 8}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(SceneLoadingTest, TheBarIsProgressAgainstNineTenths) {
  runtime.Scenes().backgroundLoadFrames = 6;  // 0.45 after three frames, 0.9 after six
  Boot();
  LoadingScreen& screen = *bootScreen;
  loader->LoadLevel(1);
  Frames(4);  // the update of the fourth frame sees three frames of loading
  EXPECT_EQ(screen.GetText(), "Loading..");
  // Raw progress of 0.45 divided by 0.9 gives 0.5. Without the division the bar would stand at
  // 0.45.
  EXPECT_FLOAT_EQ(screen.progressBar->fillAmount, 0.5f);
}

TEST_F(SceneLoadingTest, WithoutTipsTheSceneStillLoads) {
  Boot();
  loader->LoadLevel(2);
  EXPECT_TRUE(bootScreen->GetEntity().ActiveInHierarchy());
  // The list of tips is empty here, so there is nothing to pick from and the designed background
  // has to stay.
  EXPECT_EQ(bootScreen->background->sprite, DESIGNED_BACKGROUND);
  Frames(10);
  EXPECT_EQ(ActiveScene(), "IslandLevel");
}

TEST_F(SceneLoadingTest, ARandomTipIsShown) {
  tips = {"tip a", "tip b", "tip c"};
  std::vector<std::string> shown;
  // Every round boots again, which gives a new screen with the designed background, so a tip seen
  // in one round cannot be left from the round before.
  for (int load = 0; load < 12; ++load) {
    Boot();
    loader->LoadLevel(1);
    shown.push_back(bootScreen->background->sprite);
    Frames(10);
  }
  for (const std::string& tip : shown)
    EXPECT_NE(std::find(tips.begin(), tips.end(), tip), tips.end());
  // With three tips drawn evenly, twelve equal picks in a row have a chance of (1/3)^11, about 1
  // in 177000, so a chance failure is very unlikely.
  EXPECT_NE(std::count(shown.begin(), shown.end(), shown.front()), 12) << "always the same tip";
}

TEST_F(SceneLoadingTest, AnOpenPopupIsClosedFirst) {
  engine::EntityTemplate popup{
      "popup", [](engine::Entity& root) { root.AddComponent<platform::PopupWidget>(); }};
  bootBuild = [](engine::Scene& scene) {
    engine::Entity& root = scene.CreateEntity("popups");
    root.AddComponent<CustomPopupOpener>();
    root.AddComponent<UIManager>();
  };
  Boot();
  engine::Entity* opened = UIManager::Instance()->OpenPopup(&popup, false);
  ASSERT_NE(opened, nullptr);
  loader->LoadLevel(1);
  // Checked with no frame in between, so the popup must begin to close within LoadLevel itself.
  EXPECT_TRUE(opened->GetComponent<platform::PopupWidget>()->IsClosing());
}

TEST_F(SceneLoadingTest, AFreshScreenShowsAFullBarUntilTheFirstUpdate) {
  Boot();
  LoadingScreen& screen = *bootScreen;
  // This value is set while the screen is still hidden. Activation must overwrite it with a full
  // bar, and the next update must then take over again.
  screen.UpdateProgress(0.3f);
  screen.GetEntity().SetActive(true);
  EXPECT_FLOAT_EQ(screen.progressBar->fillAmount, 1);
  screen.UpdateProgress(0.3f);
  EXPECT_FLOAT_EQ(screen.progressBar->fillAmount, 0.3f);
}

struct PlayCase {
  int index;
  std::vector<std::string> loaded;
};

class PlayLevelTest : public SceneLoadingTest, public ::testing::WithParamInterface<PlayCase> {};

// Boot() has emptied loaded, so the list shows what Play alone caused. Index 0 is a valid scene
// and loads Boot again, while -1 leaves the list empty.
TEST_P(PlayLevelTest, LoadsItsIndexUnlessNegative) {
  Boot();
  PlayLevel::Play(GetParam().index);
  Frames(10);
  EXPECT_EQ(loaded, GetParam().loaded);
}

INSTANTIATE_TEST_SUITE_P(Indices, PlayLevelTest,
                         ::testing::Values(PlayCase{-1, {}}, PlayCase{0, {"Boot"}},
                                           PlayCase{2, {"IslandLevel"}}));

TEST_F(SceneLoadingTest, InitialLoadingPlaysItsLevelOnTheFirstFrame) {
  bootBuild = [](engine::Scene& scene) {
    engine::Entity& root = scene.CreateEntity("boot");
    // Index 2 is IslandLevel in the build list. InitialLoading is given no index of its own and
    // sits on the same entity as the PlayLevel.
    root.AddComponent<PlayLevel>().sceneIndex = 2;
    root.AddComponent<InitialLoading>();
  };
  runtime.Scenes().LoadScene(0);
  Frames(1);  // the switch
  EXPECT_EQ(ActiveScene(), "Boot");
  Frames(1);  // the first frame
  // The load has begun on this frame, but Boot is still there and its loading screen covers it.
  EXPECT_TRUE(bootScreen->GetEntity().ActiveInHierarchy());
  Frames(10);
  EXPECT_EQ(ActiveScene(), "IslandLevel");
}

TEST_F(SceneLoadingTest, StartScreenGoesToTheIslandAtOnce) {
  bootBuild = [](engine::Scene& scene) { scene.CreateEntity("start").AddComponent<StartScreen>(); };
  Boot();
  runtime.FindComponent<StartScreen>()->PlayGame();
  // The loading screen stays hidden and a single frame is enough, so this change of scene does not
  // go through the loader's background load.
  EXPECT_FALSE(bootScreen->GetEntity().ActiveSelf());
  Frames(1);
  EXPECT_EQ(loaded, std::vector<std::string>{"IslandLevel"});
}

TEST_F(SceneLoadingTest, RestartResumesTheClockAndReloadsTheScene) {
  bootBuild = [](engine::Scene& scene) {
    scene.CreateEntity("restart").AddComponent<RestartLevel>();
  };
  Boot();
  int resumes = 0;
  TimeController::OnResume.Subscribe(nullptr, [&resumes] { ++resumes; });
  runtime.FindComponent<RestartLevel>()->RestartGame();
  // Counted before a frame has run: the clock resumes within RestartGame, while the reload takes
  // effect in the next step.
  EXPECT_EQ(resumes, 1);
  Frames(1);
  EXPECT_EQ(loaded, std::vector<std::string>{"Boot"});
}

struct LevelCase {
  int levelsComplete;
  const char* designed;
  const char* shown;
};

class NextLevelButtonTest : public SceneLoadingTest,
                            public ::testing::WithParamInterface<LevelCase> {};

TEST_P(NextLevelButtonTest, ShowsTheNextLevelsNumber) {
  PlayerData player;
  player.levelsComplete = GetParam().levelsComplete;
  // The record must be stored before the button is created, because the label is read straight
  // after Instantiate with no frame in between.
  WorldSaveData::SetPlayerData(player);
  engine::EntityTemplate button{"button", [this](engine::Entity& root) {
                                  auto& text = root.AddComponent<engine::Text>();
                                  text.text = GetParam().designed;
                                  root.AddComponent<NextLevelButton>().buttonText = &text;
                                }};
  engine::Entity& created = runtime.Instantiate(button);
  EXPECT_EQ(created.GetComponent<engine::Text>()->text, GetParam().shown);
}

// The number shown is levelsComplete + 1, so 7 gives "Level 8" and a new player with 0 sees 1. The
// last case shows that every {0} in the designed text is replaced, not just the first.
INSTANTIATE_TEST_SUITE_P(Levels, NextLevelButtonTest,
                         ::testing::Values(LevelCase{7, "Level {0}", "Level 8"},
                                           LevelCase{0, "{0}", "1"},
                                           LevelCase{99, "{0}/{0}", "100/100"}));

}  // namespace
}  // namespace game
