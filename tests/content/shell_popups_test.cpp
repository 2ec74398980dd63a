/*
 * Builds the game's scenes from the default content folder, steps them at a sixtieth of a second
 * and checks the popups and widgets that injected taps and direct event calls bring up. A test
 * loads its scene before it reads UIManager, LevelController or ItemManager, since their instances
 * are looked up afresh through Instance(). Tests of a run go through StartRun, which first clears
 * the start popup so that the next one opened can be told apart by Open(). Time is counted in
 * frames throughout, 60 to the second.
 */
#include "content/shell_popups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "case_name.h"
#include "content/game_content.h"
#include "content/game_scenes.h"
#include "content/island_scene.h"
#include "core/setting_save_data.h"
#include "core/time_controller.h"
#include "engine/button.h"
#include "engine/input.h"
#include "engine/rect_transform.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "engine/video_player.h"
#include "platform/simulated_purchases.h"
#include "progression/item_manager.h"
#include "progression/xp_manager.h"
#include "runner/health.h"
#include "runner/input_controller.h"
#include "runner/player_controller.h"
#include "track/level_controller.h"
#include "ui/game_start_popup.h"
#include "ui/settings_popup.h"
#include "ui/show_swipe_button.h"
#include "ui/start_popup_finder.h"
#include "ui/tutorial.h"
#include "ui/ui_manager.h"

namespace content {
namespace {

// The shipped scenes, each loaded on its own and played by a finger on its widgets.
class ShellPopupsTest : public ::testing::Test {
 protected:
  // The build list must be set before the first Load, because the scene constants used by the
  // tests are indices into it.
  ShellPopupsTest() {
    content = GameContent::Load(GameContent::DefaultFolder());
    content->Publish();
    runtime.Scenes().SetBuildList(GameScenes(*content, {}));
  }
  // The two steps carry out the load and run a first frame, so a lookup right after Load already
  // meets the new scene.
  void Load(int index) {
    runtime.Scenes().LoadScene(index);
    Frames(2);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) runtime.Step(1 / 60.f);
  }
  // Gives the first button whose entity has this exact name, or null. With two buttons of one
  // name, the order of FindComponents decides which one is pressed.
  engine::Button* Find(const char* name) {
    for (engine::Button* button : runtime.FindComponents<engine::Button>()) {
      if (button->GetEntity().name == name) return button;
    }
    return nullptr;
  }
  // A press and release at a fraction of the widget's width, through the input.
  void Tap(engine::RectTransform& widget, float across = 0.5f) {
    // The point is worked out once, so the release lands where the press did even if the widget
    // moves in between. Press and release each get a frame of their own, so the input sees them as
    // two states. A widget at x 100 and 200 wide, tapped at 0.7, is touched at x 240.
    engine::Rect rect = widget.ScreenRect();
    engine::Vec2 at{rect.x + rect.width * across, rect.y + rect.height * 0.5f};
    engine::Input::Get().InjectPointerDown(at);
    Frames(1);
    engine::Input::Get().InjectPointerUp(at);
    Frames(1);
  }
  // A failed assertion here returns only from Press, not from the test that called it, so callers
  // check the effect themselves, mostly through Open().
  void Press(const char* name) {
    engine::Button* button = Find(name);
    ASSERT_NE(button, nullptr) << name;
    Tap(*button->GetComponent<engine::RectTransform>());
  }
  // A widget of a scene's root by its path ("SafeArea/Coins/Value").
  engine::Entity* At(const char* root, std::string_view path) {
    const engine::Scene& scene = runtime.Scenes().GetActiveScene();
    engine::Entity* at = nullptr;
    for (int i = 0; i < scene.RootCount(); ++i) {
      if (scene.GetRoot(i).name == root) at = &scene.GetRoot(i);
    }
    // Walks one path segment per turn and stops early with null when a child is missing. For
    // "SafeArea/Coins" the first slash is at 8, so the segments are 0 to 8 and 9 to 14. On the
    // last segment find returns npos, which min cuts to the path's size, and start then passes the
    // end and finishes the loop.
    for (size_t start = 0; at && start < path.size();) {
      size_t end = std::min(path.find('/', start), path.size());
      at = at->FindChild(path.substr(start, end - start));
      start = end + 1;
    }
    return at;
  }
  // Null means either that no popup is open or that the scene has no popup manager.
  engine::Entity* Open() const {
    game::UIManager* manager = game::UIManager::Instance();
    return manager ? manager->OpenPopupEntity() : nullptr;
  }
  // Plays the run scene to the moment its start popup has been played away.
  void StartRun() {
    // The play button's event is invoked directly, so starting a run does not depend on where the
    // button lies on screen.
    Load(RUN_SCENE_INDEX);
    game::GameStartPopup* start = game::OpenStartPopup();
    ASSERT_NE(start, nullptr);
    start->playButton->onClick.Invoke();
    Frames(30);  // the start popup's closing
    ASSERT_EQ(Open(), nullptr);
  }

  // Content first: it outlives the runtime, whose teardown still reaches its assets.
  std::unique_ptr<GameContent> content;
  engine::Runtime runtime;
};

struct SceneCase {
  const char* name;
  int scene;
};

// In a run, once its start popup is gone: until then it is the one popup open.
class ShellSceneTest : public ShellPopupsTest, public ::testing::WithParamInterface<SceneCase> {
 protected:
  void LoadScene() {
    if (GetParam().scene == RUN_SCENE_INDEX) {
      StartRun();
    } else {
      Load(GetParam().scene);
    }
  }
};

TEST_P(ShellSceneTest, TheSettingsButtonOpensTheStoredVolumesAndTheSliderSavesAMove) {
  game::SettingSaveData::SetSettings({.sfxVolume = 1, .musicVolume = 0.5f});
  LoadScene();
  Press("SettingsButton");
  ASSERT_NE(Open(), nullptr);
  auto* popup = Open()->GetComponent<game::SettingsPopup>();
  ASSERT_NE(popup, nullptr);
  // The sliders count in tenths of the stored volume: 0.5 shows as 5 and 1 as 10.
  EXPECT_FLOAT_EQ(popup->musicSlider->Value(), 5);
  EXPECT_FLOAT_EQ(popup->sfxSlider->Value(), 10);

  // A touch at 0.7 of the width sets the slider to 7, which is saved as 0.7. The sound volume must
  // still be 1, so moving one slider may not overwrite the other's setting.
  Tap(*popup->musicSlider->GetComponent<engine::RectTransform>(), 0.7f);
  EXPECT_EQ(game::SettingSaveData::GetSettings(),
            (game::SettingsData{.sfxVolume = 1, .musicVolume = 0.7f}));
  Press("Close");
  Frames(30);
  EXPECT_EQ(Open(), nullptr);
  // What the front end's back key calls.
  EXPECT_NE(game::UIManager::Instance()->OpenSettingsPopup(), nullptr);
}

TEST_P(ShellSceneTest, TheTutorialButtonStepsThroughEveryClipToItsCloseButton) {
  LoadScene();
  Press("TutorialButton");
  ASSERT_NE(Open(), nullptr);
  auto* tutorial = Open()->GetComponent<game::Tutorial>();
  ASSERT_NE(tutorial, nullptr);
  const auto& clips = content->TutorialClips();
  // Asserted, not just expected, because the loop below uses the indices of clips for the popup's
  // own list.
  ASSERT_EQ(tutorial->tutorialVideos, clips);
  for (size_t i = 0; i < clips.size(); ++i) {
    EXPECT_EQ(tutorial->player->Clip(), clips[i]) << i;
    EXPECT_TRUE(tutorial->player->IsPlaying());
    // The close button shows on the last clip alone. With three clips it is off at 0 and 1 and on
    // at 2, and Next is pressed twice.
    EXPECT_EQ(tutorial->closeButton->ActiveSelf(), i + 1 == clips.size()) << i;
    if (i + 1 < clips.size()) Press("Next");
  }
  Press("Previous");
  EXPECT_EQ(tutorial->player->Clip(), clips[clips.size() - 2]);
  // Going back has hidden Close again, so the last clip must be reached once more before it can be
  // pressed.
  Press("Next");
  Press("Close");
  Frames(30);
  EXPECT_EQ(Open(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Scenes, ShellSceneTest,
                         ::testing::Values(SceneCase{"StartScreen", START_SCENE_INDEX},
                                           SceneCase{"Island", ISLAND_SCENE_INDEX},
                                           SceneCase{"Run", RUN_SCENE_INDEX}),
                         game::CaseName{});

TEST_F(ShellPopupsTest, OpenedDuringARunTheSettingsHoldPlayUntilClosed) {
  StartRun();
  // Counting starts after StartRun, so whatever the start popup raised is not included.
  int pauses = 0, resumes = 0;
  game::TimeController::OnPause.Subscribe(nullptr, [&] { ++pauses; });
  game::TimeController::OnResume.Subscribe(nullptr, [&] { ++resumes; });
  engine::Transform& runner = game::LevelController::Instance()->player->GetTransform();

  Press("SettingsButton");
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(pauses, 1);
  const float held = runner.Position().z;
  Frames(60);
  EXPECT_FLOAT_EQ(runner.Position().z, held) << "the runner waits";

  // Play goes on after the countdown a continue uses, shown over the runner; not at once, when
  // the runner met what the popup had hidden before the player could see it.
  Press("Close");
  game::LevelController& run = *game::LevelController::Instance();
  ASSERT_TRUE(run.restartModel && run.timeRemainingText);
  EXPECT_TRUE(run.restartModel->ActiveInHierarchy());
  std::vector<std::string> shown{run.timeRemainingText->text};
  for (int second = 0; second < 2; ++second) {
    // One frame more than a second, so rounding in the sum of sixtieths cannot leave the sample on
    // the old digit. The text is read after 0, 61 and 122 frames, which gives 3, 2 and 1.
    Frames(61);
    shown.push_back(run.timeRemainingText->text);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
  EXPECT_EQ(run.levelText->text, "1");
  EXPECT_EQ(resumes, 0);
  EXPECT_FLOAT_EQ(runner.Position().z, held);
  // Brings the total to 184 frames, just past the 180 of a three-second countdown, so the single
  // resume must have come by now.
  Frames(62);
  EXPECT_EQ(resumes, 1);
  EXPECT_FALSE(run.restartModel->ActiveInHierarchy());
  EXPECT_FALSE(run.player->GetHealth()->invulnerable) << "no revive, so no invincibility";
  Frames(30);
  EXPECT_GT(runner.Position().z, held);
  EXPECT_TRUE(game::TimeController::HasStarted());
}

// Opened during a continue's countdown, the settings hold it: it must not run out behind them.
TEST_F(ShellPopupsTest, SettingsOpenedDuringTheCountdownHoldItAndItStartsAgainWhenClosed) {
  StartRun();
  game::LevelController& run = *game::LevelController::Instance();
  int resumes = 0, revives = 0;
  game::TimeController::OnResume.Subscribe(nullptr, [&] { ++resumes; });
  game::Health::OnRevive.Subscribe(nullptr, [&] { ++revives; });
  // Starts a continue's countdown, which ends in a revive as well as a resume. The 90 frames that
  // follow take it halfway through its three seconds.
  run.ResumeGame(true);
  Frames(90);
  Press("SettingsButton");
  ASSERT_NE(Open(), nullptr);
  // Five seconds, far more than the second and a half left, so a countdown still running behind
  // the popup would have ended and raised a resume.
  Frames(300);
  EXPECT_EQ(resumes, 0);
  EXPECT_FALSE(run.restartModel->ActiveInHierarchy()) << "nothing counts behind the popup";
  Press("Close");
  EXPECT_TRUE(run.restartModel->ActiveInHierarchy());
  EXPECT_EQ(run.timeRemainingText->text, "3");
  // The countdown begins again from 3 and does not pick up where it was held: 170 frames are still
  // short of 180, and the next 20 carry it past.
  Frames(170);
  EXPECT_EQ(resumes, 0);
  Frames(20);
  EXPECT_EQ(resumes, 1);
  EXPECT_EQ(revives, 1) << "the continue's revive still comes";
}

TEST_F(ShellPopupsTest, OnlyARunsSettingsOfferToQuitToTheIsland) {
  for (int scene : {START_SCENE_INDEX, ISLAND_SCENE_INDEX}) {
    Load(scene);
    Press("SettingsButton");
    ASSERT_NE(Open(), nullptr) << scene;
    engine::Button* quit = Find("Quit");
    // Accepts a missing button as well as a hidden one, as either way the player is offered
    // nothing.
    EXPECT_TRUE(!quit || !quit->GetEntity().ActiveInHierarchy()) << scene;
  }
  StartRun();
  Press("SettingsButton");
  ASSERT_NE(Open(), nullptr);
  Press("Quit");
  EXPECT_FALSE(game::TimeController::HasStarted()) << "nothing may resume the run";
  // Waits at most ten seconds and stops as soon as the island is active. If it never comes, the
  // check after the loop fails instead of the test hanging.
  for (int i = 0; i < 600 && runtime.Scenes().GetActiveScene().Name() != ISLAND_SCENE; ++i) {
    Frames(1);
  }
  EXPECT_EQ(runtime.Scenes().GetActiveScene().Name(), ISLAND_SCENE);
}

TEST_F(ShellPopupsTest, TheRunsSwipeHintOpensTheTutorialAndGoesOnTheFourthSwipe) {
  StartRun();
  engine::Button* hint = Find("SwipeHint");
  ASSERT_NE(hint, nullptr);
  EXPECT_NE(hint->GetComponent<game::ShowSwipeButton>(), nullptr);
  Press("SwipeHint");
  ASSERT_NE(Open(), nullptr);
  EXPECT_NE(Open()->GetComponent<game::Tutorial>(), nullptr);
  // Closed only from the last clip.
  for (size_t i = 1; i < content->TutorialClips().size(); ++i) Press("Next");
  Press("Close");
  Frames(30);
  ASSERT_EQ(Open(), nullptr);

  // Swipes are raised on the event itself, without pointer movement. Three leave the hint up and
  // the fourth removes it, in another direction to show that the count does not depend on which
  // way the swipe goes.
  for (int i = 0; i < 3; ++i) game::InputController::OnSwipe.Raise(game::SwipeDirection::NORTH);
  EXPECT_TRUE(hint->GetEntity().ActiveSelf());
  game::InputController::OnSwipe.Raise(game::SwipeDirection::SOUTH);
  EXPECT_FALSE(hint->GetEntity().ActiveSelf());
}

TEST_F(ShellPopupsTest, TheIslandMenuShowsTheInventoryAndItsChestOpensTheBoxHeld) {
  Load(ISLAND_SCENE_INDEX);
  game::ItemManager& inventory = *game::ItemManager::Instance();
  const struct {
    const char* path;
    const char* item;
  } counters[] = {{"SafeArea/Moves/Value", "moves"},
                  {"SafeArea/Artifacts/Value", "artifact"},
                  {"SafeArea/Coins/Value", "coin"}};
  // Expected numbers come from the live inventory, so a change to a new player's starting amounts
  // does not break the test.
  for (const auto& counter : counters) {
    engine::Entity* value = At("Menu", counter.path);
    ASSERT_NE(value, nullptr) << counter.path;
    EXPECT_EQ(value->GetComponent<engine::Text>()->text,
              std::to_string(inventory.GetItem(counter.item)->GetAmount()))
        << counter.path;
  }
  EXPECT_EQ(At("Menu", "SafeArea/Level/Badge/Number")->GetComponent<engine::Text>()->text,
            std::to_string(game::XPManager::Instance()->GetLevel()));

  // Without a box in the inventory the badge check below would prove nothing, so this is a
  // precondition.
  ASSERT_GT(inventory.GetItem("box_simple")->GetAmount(), 0);
  EXPECT_TRUE(At("Menu", "SafeArea/Chest/Badge")->ActiveSelf()) << "a box is held";
  Press("Chest");
  EXPECT_NE(Open(), nullptr);
}

// The simulated store's card answers a waiting purchase with its own two buttons.
TEST_F(ShellPopupsTest, TheStoreCardsButtonsConfirmOrCancelTheWaitingPurchase) {
  Load(ISLAND_SCENE_INDEX);
  platform::SimulatedPurchases& purchases = platform::SimulatedPurchases::Get();
  // The store is reached through a shared instance that may already have completed purchases, so
  // only the difference counts.
  const int completed = purchases.CompletedCount();
  engine::Entity* card = At("StoreCard", "Card");
  ASSERT_NE(card, nullptr);
  // Both answers must close the card and leave nothing pending. The total rises by exactly one
  // over the two rounds, so Cancel completes nothing.
  for (const char* answer : {"Cancel", "Confirm"}) {
    purchases.Purchase("coins_pouch");
    Frames(1);
    ASSERT_TRUE(card->ActiveSelf()) << answer;
    Tap(*At("StoreCard", std::string("Card/Panel/") + answer)
             ->GetComponent<engine::RectTransform>());
    EXPECT_FALSE(card->ActiveSelf()) << answer;
    EXPECT_FALSE(purchases.Pending()) << answer;
  }
  EXPECT_EQ(purchases.CompletedCount(), completed + 1);
}

}  // namespace
}  // namespace content
