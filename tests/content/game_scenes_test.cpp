/*
 * Plays the real scenes built from the shipped content, stepping the runtime frame by frame and
 * pressing buttons through injected pointer input. Boot loads the content, publishes it and enters
 * the boot scene, after which the tests wait for a scene by name, press a button and look at the
 * components the new scene holds. The notch tests skip the boot and load their scene directly, so
 * that the screen can be given its insets first. Managers are reached through their Instance
 * functions, so they are asked for after the frames that bring their scene up.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "audio/music_player.h"
#include "audio/sound_manager.h"
#include "case_name.h"
#include "content/game_content.h"
#include "content/game_scenes.h"
#include "core/save_notices.h"
#include "engine/button.h"
#include "engine/input.h"
#include "engine/rect_transform.h"
#include "engine/runtime.h"
#include "engine/screen.h"
#include "monetisation/ad_player.h"
#include "platform/notification_widget.h"
#include "platform/simulated_purchases.h"
#include "progression/item_manager.h"
#include "track/level_controller.h"
#include "ui/confirmation_popup.h"
#include "ui/loading_screen.h"
#include "ui/notification_handler.h"
#include "ui/safe_resizer.h"
#include "ui/ui_manager.h"

namespace content {
namespace {

// The game from its first scene, driven by a finger on its buttons.
class GameScenesTest : public ::testing::Test {
 protected:
  // The content is published before a scene is built from it. It is kept in the fixture and not in
  // a local, because the scenes go on using it after Boot returns.
  void Boot(GameStart start = {}) {
    content = GameContent::Load(GameContent::DefaultFolder());
    content->Publish();
    runtime.Scenes().SetBuildList(GameScenes(*content, std::move(start)));
    runtime.Scenes().LoadScene(BOOT_SCENE_INDEX);
  }
  // Steps of fixed length keep the tests independent of the machine's speed: 30 frames are half a
  // second of game time.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) runtime.Step(1 / 60.f);
  }
  std::string Scene() { return runtime.Scenes().GetActiveScene().Name(); }
  // Searches by entity name and takes the last match if several buttons share it. A missing button
  // ends this helper and marks the test as failed, but the caller carries on with its next line.
  void PressThe(const char* buttonName) {
    engine::Button* target = nullptr;
    for (engine::Button* button : runtime.FindComponents<engine::Button>()) {
      if (button->GetEntity().name == buttonName) target = button;
    }
    ASSERT_NE(target, nullptr) << buttonName;
    Press(*target);
  }
  // The middle is worked out before the first frame, and the button is not touched again
  // afterwards, since the click may close its popup or leave its scene. Press and release are a
  // frame apart so that the runtime steps once with the finger down.
  void Press(engine::Button& target) {
    engine::Rect rect = target.GetComponent<engine::RectTransform>()->ScreenRect();
    engine::Vec2 middle = rect.Center();
    engine::Input::Get().InjectPointerDown(middle);
    Frames(1);
    engine::Input::Get().InjectPointerUp(middle);
    Frames(1);
  }
  // Gives up after 600 frames, which is 10 seconds of game time, so a scene that never arrives
  // fails the test and does not hang it.
  void FramesUntilScene(const std::string& name) {
    for (int i = 0; i < 600 && Scene() != name; ++i) Frames(1);
    ASSERT_EQ(Scene(), name);
  }

  // Content first: it outlives the runtime, whose teardown still reaches its assets.
  std::unique_ptr<GameContent> content;
  engine::Runtime runtime;
};

// Follows the player's own route, so it fails if a scene is missing from the build list or a
// button no longer leads on.
TEST_F(GameScenesTest, BootLoadsTheStartScreenWhosePlayLeadsToTheIslandAndOnToARun) {
  Boot();
  FramesUntilScene("StartScreen");
  EXPECT_FALSE(runtime.FindComponent<game::LoadingScreen>()) << "hidden once the scene is in";
  PressThe("PlayButton");
  FramesUntilScene("IslandLevel");
  PressThe("PlayRun");
  FramesUntilScene("RunLevel");
  Frames(2);
  EXPECT_NE(game::LevelController::Instance(), nullptr);
  EXPECT_GE(game::LevelController::CUBES_SPAWNED, 10);
}

// The island shows an interstitial on arrival and rewarded ads for dice and level-ups, the run for
// continues and doubled rewards; the boot and start screens show none.
TEST_F(GameScenesTest, EveryScenePlayingAdsHoldsAnAdPlayer) {
  Boot();
  // Loads the scenes by index and not by button, so a broken menu cannot hide a missing ad player.
  for (int scene : {ISLAND_SCENE_INDEX, RUN_SCENE_INDEX}) {
    runtime.Scenes().LoadScene(scene);
    Frames(2);
    EXPECT_NE(game::AdPlayer::Instance(), nullptr) << Scene();
  }
}

TEST_F(GameScenesTest, OneSoundManagerServesTheWholeGameAndEachScenePlaysItsOwnMusic) {
  Boot();
  // What the scene's music player sounds now must be a song of the scene's playlist.
  auto playsOneOf = [&](const std::vector<engine::AudioClipRef>& songs) {
    game::MusicPlayer* music = game::MusicPlayer::Instance();
    // The player must belong to the active scene itself. Comparing the scenes by address rules out
    // one left over from the scene before, and the null test has to come first.
    if (!music || &music->GetEntity().GetScene() != &runtime.Scenes().GetActiveScene()) {
      return false;
    }
    const game::DoubleAudioSource& fader = *music->source;
    // The fader has two sources and the flag tells which is current, so the clip is read from that
    // one and not from the source being faded out.
    const engine::AudioSource& current = fader.cur_is_source0 ? *fader._source0 : *fader._source1;
    return fader.isPlaying() && music->songs == songs &&
           std::find(songs.begin(), songs.end(), current.PlayingClip()) != songs.end();
  };
  FramesUntilScene("StartScreen");
  Frames(2);
  game::SoundManager* sound = game::SoundManager::Instance();
  ASSERT_NE(sound, nullptr);
  // The sound manager lives in the scene that is kept across loads. That is why the same pointer
  // is expected again in the run, where the count of one also rules out a second manager.
  EXPECT_EQ(&sound->GetEntity().GetScene(), &runtime.Scenes().KeptScene());
  EXPECT_TRUE(playsOneOf(content->Sounds().menuSongs));

  PressThe("PlayButton");
  FramesUntilScene("IslandLevel");
  Frames(2);
  EXPECT_TRUE(playsOneOf(content->Sounds().menuSongs));
  PressThe("PlayRun");
  FramesUntilScene("RunLevel");
  Frames(2);
  EXPECT_TRUE(playsOneOf(content->Sounds().runSongs));
  EXPECT_EQ(game::SoundManager::Instance(), sound);
  EXPECT_EQ(runtime.FindComponents<game::SoundManager>().size(), 1u);
}

TEST_F(GameScenesTest, ADamagedSaveIsToldOnceOnTheFirstStartScreen) {
  // Reported before the boot, as the notice has to be waiting when the start screen comes up.
  game::SaveNotices::Report("Your saved progress could not be read.");
  Boot({});
  FramesUntilScene("StartScreen");
  Frames(2);
  game::NotificationHandler* notifications = game::NotificationHandler::Instance();
  ASSERT_NE(notifications, nullptr);
  ASSERT_NE(notifications->Notification(), nullptr);
  EXPECT_EQ(notifications->Notification()->Title(), "Saved progress");
  EXPECT_EQ(notifications->Notification()->Message(), "Your saved progress could not be read.");

  // Loading the start screen a second time must show nothing, which proves that telling the notice
  // used it up.
  runtime.Scenes().LoadScene(START_SCENE_INDEX);
  Frames(3);
  EXPECT_EQ(game::NotificationHandler::Instance()->Notification(), nullptr);
}

// One scene to check under the notch; the name becomes part of the test's name.
struct NotchCase {
  const char* name;
  int scene;
};

class NotchTest : public GameScenesTest, public ::testing::WithParamInterface<NotchCase> {};

TEST_P(NotchTest, TheMenusAndTheRunOverlayKeepTheirWidgetsInTheSafeArea) {
  engine::Screen& screen = engine::Screen::Get();
  screen.width = 1080;
  screen.height = 2340;
  // The insets leave 2340 - 60 - 140 = 2140 of the height. They differ at top and bottom, so a
  // panel that swapped the two would not fit.
  screen.safeInsets = {.left = 0, .bottom = 60, .right = 0, .top = 140};
  content = GameContent::Load(GameContent::DefaultFolder());
  content->Publish();
  runtime.Scenes().SetBuildList(GameScenes(*content, {}));
  runtime.Scenes().LoadScene(GetParam().scene);
  Frames(2);

  const engine::Rect safe = screen.SafeArea();
  std::vector<game::SafeResizer*> panels = runtime.FindComponents<game::SafeResizer>();
  ASSERT_EQ(panels.size(), 1u);
  const engine::Rect fitted = panels[0]->GetComponent<engine::RectTransform>()->ScreenRect();
  // Half a pixel is allowed for rounding in the layout.
  EXPECT_NEAR(fitted.y, safe.y, 0.5);
  EXPECT_NEAR(fitted.height, safe.height, 0.5);
  for (engine::Button* button : runtime.FindComponents<engine::Button>()) {
    if (button->GetComponent<engine::RectTransform>()->GetCanvas() !=
        panels[0]->GetComponent<engine::RectTransform>()->GetCanvas()) {
      continue;  // a popup's, centred on the screen
    }
    const engine::Rect rect = button->GetComponent<engine::RectTransform>()->ScreenRect();
    EXPECT_GE(rect.y, safe.y) << button->GetEntity().name;
    EXPECT_LE(rect.y + rect.height, safe.y + safe.height) << button->GetEntity().name;
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, NotchTest,
                         ::testing::Values(NotchCase{"StartScreen", START_SCENE_INDEX},
                                           NotchCase{"Island", ISLAND_SCENE_INDEX},
                                           NotchCase{"Run", RUN_SCENE_INDEX}),
                         game::CaseName{});

// Amounts are compared with those held at the start, so the test does not depend on the starting
// balance. The order matters: the pouch brings 1000 coins, which covers the 300 for the rolls even
// from an empty purse, and leaves 700 more than before.
TEST_F(GameScenesTest, TheIslandShopSellsForRealMoneyAndForCoins) {
  Boot();
  FramesUntilScene("StartScreen");
  PressThe("PlayButton");
  FramesUntilScene("IslandLevel");
  game::ItemManager& inventory = *game::ItemManager::Instance();
  const int coins = inventory.GetItem("coin")->GetAmount();
  const int rolls = inventory.GetItem("free_rolls")->GetAmount();
  PressThe("Shop");
  engine::Entity* store = nullptr;
  const engine::Scene& island = runtime.Scenes().GetActiveScene();
  for (int i = 0; i < island.RootCount(); ++i) {
    if (island.GetRoot(i).name == "Store") store = &island.GetRoot(i);
  }
  ASSERT_NE(store, nullptr);
  ASSERT_TRUE(store->ActiveSelf());
  EXPECT_TRUE(game::UIManager::Instance()->HasPopup()) << "the shop counts as open";
  // Walks from the store to the Buy button of one entry. The return type is spelled out because a
  // lambda would otherwise return the button by value.
  auto buyIn = [store](const char* place, const char* entry) -> engine::Button& {
    return *store->FindChild("Panel")
                ->FindChild(place)
                ->FindChild(entry)
                ->FindChild("Buy")
                ->GetComponent<engine::Button>();
  };

  // For real money: the store asks the player, who pays.
  platform::SimulatedPurchases& purchases = platform::SimulatedPurchases::Get();
  Press(buyIn("RealMoney", "coins_pouch"));
  // Nothing is credited by the press alone; the purchase waits here until it is confirmed.
  ASSERT_TRUE(purchases.Pending());
  EXPECT_EQ(purchases.Pending()->product.title, "Pouch of coins");
  purchases.Confirm();
  EXPECT_EQ(inventory.GetItem("coin")->GetAmount(), coins + 1000);
  EXPECT_EQ(game::NotificationHandler::Instance()->Notification()->Message(),
            "Added Pouch of coins to your inventory!");

  // For coins: the price is confirmed in the popup first.
  Press(buyIn("ForCoins", "free_rolls_5"));
  engine::Entity* confirmation = game::UIManager::Instance()->OpenPopupEntity();
  ASSERT_NE(confirmation, nullptr);
  EXPECT_EQ(confirmation->GetComponent<game::ConfirmationPopup>()->costTextUI->text, "300");
  PressThe("Confirm");
  EXPECT_EQ(inventory.GetItem("coin")->GetAmount(), coins + 1000 - 300);
  EXPECT_EQ(inventory.GetItem("free_rolls")->GetAmount(), rolls + 5);

  Frames(30);  // the confirmation is gone once its closing has played
  PressThe("Close");
  EXPECT_FALSE(store->ActiveSelf());
  EXPECT_FALSE(game::UIManager::Instance()->HasPopup());
}

}  // namespace
}  // namespace content
