/*
 * Plays the shipped run level frame by frame and checks its track, runner, pickups, popups, end
 * screens, power-up buttons and replay. Start listens for cubes before the scene loads, then
 * presses play; from there a test drives the run with frames, injected pointer input, button
 * clicks or an event raised by hand, and reads the outcome from the components. Popups replace one
 * another, so the helpers look up the open one each time and find its parts by name. The replay
 * test at the end sets up its own runtime to compare whole runs by seed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "case_name.h"
#include "clip_counter.h"
#include "content/game_content.h"
#include "content/run_scene.h"
#include "content/widget_layout.h"
#include "core/data_asset_registry.h"
#include "core/time_controller.h"
#include "core/world_save_data.h"
#include "engine/button.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/post_process_volume.h"
#include "engine/random.h"
#include "engine/rect_transform.h"
#include "engine/runtime.h"
#include "engine/screen.h"
#include "goals/ad_buttons.h"
#include "goals/level_finished.h"
#include "goals/requirement.h"
#include "goals/requirement_controller.h"
#include "goals/reward_amount_ui.h"
#include "goals/ui_listener.h"
#include "pickups/activatable.h"
#include "pickups/collectable.h"
#include "pickups/collectable_count.h"
#include "pickups/collectable_keys.h"
#include "pickups/collection_manager.h"
#include "pickups/interactable.h"
#include "pickups/level_collectable.h"
#include "pickups/magnet.h"
#include "pickups/powerup.h"
#include "platform/simulated_ads.h"
#include "progression/item_manager.h"
#include "progression/levelup_popup.h"
#include "progression/xp_manager.h"
#include "progression/xp_meter.h"
#include "runner/distance_tracker.h"
#include "runner/health.h"
#include "runner/health_display.h"
#include "runner/input_controller.h"
#include "runner/player_controller.h"
#include "shipped_run.h"
#include "track/cube.h"
#include "track/cube_rotator.h"
#include "track/level_controller.h"
#include "track/obstacle.h"
#include "track/settings.h"
#include "ui/game_data_ui.h"
#include "ui/game_lost_popup.h"
#include "ui/game_won_popup.h"
#include "ui/reward_caption.h"
#include "ui/reward_display.h"
#include "ui/start_popup_finder.h"
#include "ui/ui_manager.h"

namespace content {
namespace {

// The shipped run level played from its start popup, with every cube it lays counted.
class RunSceneTest : public ShippedRun {
 protected:
  // The order matters: the listeners must be in place before LoadRun, because the track lays its
  // first cubes while the scene is set up and the tests count from cube 0.
  void Start(uint64_t seed = 1, RunSceneOptions options = {}) {
    LoadContent(seed);
    game::LevelController::OnCubeSpawned.Subscribe(
        nullptr, [this](game::Cube& cube) { laid.emplace_back(&cube); });
    game::LevelController::OnNewCubeCreated.Subscribe(nullptr, [this](game::Cube&) { ++created; });
    LoadRun(options);
    PressPlay();
    EXPECT_TRUE(game::TimeController::HasStarted());
  }
  float RunnerZ() const { return player->GetEntity().GetTransform().Position().z; }

  // One entry for each laying, in order, so a pooled cube that is laid twice stands here twice.
  std::vector<engine::Ref<game::Cube>> laid;
  int created = 0;
};

TEST_F(RunSceneTest, TheTrackStartsWithSixFallBackCubesThenDrawsUntilItIsLongEnough) {
  Start();
  ASSERT_GE(laid.size(), 10u);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(laid[i]->GetEntity().name, "plain_cube") << i;
  // Cubes are numbered from 0 in the order they are laid and stand 2 units apart: cube 9 lies at z
  // = 18.
  for (size_t i = 0; i < laid.size(); ++i) {
    EXPECT_EQ(laid[i]->CubeNumber, static_cast<int>(i));
    EXPECT_NEAR(laid[i]->GetEntity().GetTransform().Position().z, 2.f * static_cast<float>(i),
                1e-3f);
  }
}

TEST_F(RunSceneTest, TheTrackStaysAheadOfTheRunnerAndLeftCubesAreReused) {
  Start(7, {.endless = true});
  // Taken after the set-up and before any further play, so it holds the cubes the pool was warmed
  // with.
  const int warm = created;
  for (int second = 0; second < 120; ++second) {
    Frames(60);
    float farEnd = track->GetNextSpawnPoint().z;
    // 16 units are eight cubes of track still ahead of the runner, checked once for each second of
    // play.
    ASSERT_GT(farEnd - RunnerZ(), 16.f) << "at second " << second;
  }
  EXPECT_GT(track->GetCubesPassed(), 500);
  // The pool, warmed at set-up, hands the same cubes out again: none is created during play.
  EXPECT_EQ(created, warm);
  // An unchanged count alone would also fit a track that had stopped growing; more layings than
  // cubes shows that cubes went out more than once.
  EXPECT_LT(created, game::LevelController::CUBES_SPAWNED);
}

TEST_F(RunSceneTest, TheRunnerAcceleratesToItsMaximumAndADamagingHitSlowsIt) {
  Start(1, {.endless = true});  // no obstacle slows the runner on the way up
  const float start = player->speed;
  Frames(60 * 200);
  player->GetHealth()->invulnerable = false;
  player->GetHealth()->SetHealth(3, 0);  // no shield to take the hit
  // The speed may stop one step short of its maximum, so the tolerance is what one frame at 60 a
  // second adds, plus a little for rounding.
  EXPECT_NEAR(player->speed, player->maxSpeed, player->speedIncrease / 60 + 1e-4f);
  EXPECT_GT(player->speed, start);
  // The hit scales the speed of this moment, but never below the minimum: 10 with a modifier of
  // 0.5 and a minimum of 6 would give 6, not 5.
  const float before = player->speed;
  player->Damage(1);
  EXPECT_FLOAT_EQ(player->speed,
                  std::max(before * player->onObstacleHitSpeedModifier, player->minSpeed));
}

TEST_F(RunSceneTest, ADragOnACubeAheadTurnsItAQuarterAndAnnouncesTheSwipe) {
  Start();
  std::vector<game::SwipeDirection> swipes;
  game::InputController::OnSwipe.Subscribe(
      nullptr, [&](game::SwipeDirection direction) { swipes.push_back(direction); });
  ASSERT_GE(laid.size(), 10u);
  // Installed after the start, so that sounds from the set-up and the play button are not counted.
  auto played = ClipCounter::Install();
  game::Cube& target = *laid[9];
  Frames(40);  // a press in the first half second of play would count as a double click
  const engine::Quat before = target.GetEntity().GetTransform().Rotation();
  // The middle of the cube's top face, which the camera sees over the cubes before it.
  engine::Vec3 top = target.GetEntity().GetTransform().Position() + engine::Vec3{0, 1, 0};
  // Taken after the 40 frames, since the point moves on the screen as the run goes on; an earlier
  // pixel would miss the cube.
  engine::Vec3 pixel = engine::Camera::Main()->WorldToScreenPoint(top);

  engine::Input& input = engine::Input::Get();
  // Press, move and release get a frame each, so the input controller can see every phase. The
  // drag ends 60 pixels above its start, which has to read as north.
  input.InjectPointerDown({pixel.x, pixel.y});
  Frames(1);
  input.InjectPointerMove({pixel.x, pixel.y + 40});
  Frames(1);
  input.InjectPointerUp({pixel.x, pixel.y + 60});
  Frames(40);  // the turn takes half a second

  EXPECT_THAT(swipes, ::testing::ElementsAre(game::SwipeDirection::NORTH));
  // Any one of the swipe clips may be played, so the counts are summed over the list: one swipe
  // must give one sound in all.
  int swipeSounds = 0;
  for (const engine::AudioClipRef& clip : content->Sounds().swipeSounds) {
    swipeSounds += (*played)[clip->Name()];
  }
  EXPECT_EQ(swipeSounds, 1);
  EXPECT_NEAR(engine::Quat::Angle(before, target.GetEntity().GetTransform().Rotation()), 90.f,
              0.1f);
  EXPECT_FALSE(target.GetCubeRotator()->IsTurning());
}

TEST_F(RunSceneTest, TheRunnerCollectsPickupsAndHitObstaclesShatterUntilTheirCubeIsLaidAgain) {
  Start(3, {.endless = true});  // no goals, so no win stops the run
  std::map<std::string, int> touched;
  game::Obstacle* hit = nullptr;
  game::Interactable::OnInterract.Subscribe(nullptr,
                                            [&](game::Interactable& what, engine::Entity&) {
                                              ++touched[what.GetID()];
                                              // The cast gives null for every other kind of
                                              // pickup, so the search goes on until the first
                                              // obstacle is touched and then keeps that one.
                                              if (!hit) hit = dynamic_cast<game::Obstacle*>(&what);
                                            });
  game::Health& health = *player->GetHealth();
  health.invulnerable = false;  // endless, but hits still count
  health.maxHealth = 1000;
  health.SetHealth(1000, 0);  // long enough a run to meet everything
  auto played = ClipCounter::Install();
  int damaged = 0;
  health.OnDamageDealth.Subscribe(nullptr, [&] { ++damaged; });
  Frames(60 * 30);

  EXPECT_GT(touched["coin"], 0);
  EXPECT_GT(touched["obstacle"], 0);
  // Each coin and each shatter is heard, and every hit that reached the health.
  EXPECT_EQ((*played)["coin"], touched["coin"]);
  EXPECT_EQ((*played)["shatter"], touched["obstacle"]);
  EXPECT_GT(damaged, 0);
  // A hit is heard as one of two clips, so only their sum can match the number of damage events.
  EXPECT_EQ((*played)["hit"] + (*played)["hit_low"], damaged);
  EXPECT_LT(health.currentHealth, 1000);
  ASSERT_NE(hit, nullptr);
  // Held from here on because the same model entity has to be looked at again after its cube has
  // been reused.
  engine::Ref<engine::Entity> model = hit->modelParent;
  game::Cube* cube = hit->GetEntity().GetComponentInParent<game::Cube>();
  const int laidAs = cube->CubeNumber;
  // A cube gets a new number at each laying, so a changed number tells that it came round again.
  // The wait is bounded at 60 seconds of play.
  for (int i = 0; i < 60 * 60 && cube->CubeNumber == laidAs; ++i) Frames(1);
  ASSERT_NE(cube->CubeNumber, laidAs) << "the pool never laid the cube again";
  EXPECT_TRUE(model->ActiveSelf()) << "the shattered model is back on the cube laid again";
}

TEST_F(RunSceneTest, TheRunTakesItsGoalsFromItsPresetLaysTheirPickupsAndMeasuresTheDistance) {
  // This seed draws a run with goals, which the test needs: without them there would be no goal
  // pickups to find.
  Start(4);
  player->GetHealth()->maxHealth = 1000;
  player->GetHealth()->SetHealth(1000, 0);  // long enough a run to see the goals' pickups
  game::RequirementController* goals = game::RequirementController::Instance();
  ASSERT_NE(goals, nullptr);
  ASSERT_FALSE(goals->GetRequirements().empty());
  for (game::Requirement* goal : goals->GetRequirements()) {
    // The registry must give back the very same object for the goal's id, not just an equal one.
    EXPECT_EQ(game::DataAssetRegistry::Find<game::Requirement>(goal->id), goal);
  }
  Frames(60 * 40);
  EXPECT_FALSE(runtime.FindComponents<game::LevelCollectable>(true).empty())
      << "the goals' pickups are laid on the track";
  const auto* tracker = runtime.FindComponent<game::DistanceTracker>();
  ASSERT_NE(tracker, nullptr);
  EXPECT_GT(tracker->GetDistance(), 100.f);
}

// The button of a popup by its path under the popup.
engine::Button* ButtonAt(engine::Entity* popup, std::string_view path) {
  // Each name steps one level down. After a name that is not found the entity stays null for the
  // rest of the path, so the result is null and no missing child is followed.
  ForEachPathName(path, [&popup](std::string_view name) {
    popup = popup ? popup->FindChild(name) : nullptr;
    return true;
  });
  return popup ? popup->GetComponent<engine::Button>() : nullptr;
}

// Gives null while there is no UIManager, so a test can keep asking while one scene gives way to
// another.
engine::Entity* OpenPopupEntity() {
  game::UIManager* popups = game::UIManager::Instance();
  return popups ? popups->OpenPopupEntity() : nullptr;
}

// The shown rows of a reward list: picture, amount and caption, and how wide the picture is drawn.
struct ShownRow {
  std::string sprite, amount, caption;
  float pictureWidth = 0;
};
std::vector<ShownRow> RowsUnder(engine::Entity* parent) {
  std::vector<ShownRow> rows;
  // A null parent ends the loop before it starts, so a panel that is missing shows up as a list
  // without rows.
  for (int i = 0; parent && i < parent->ChildCount(); ++i) {
    engine::Entity& row = parent->GetChild(i);
    auto* amounts = row.GetComponent<game::RewardAmountUI>();
    auto* caption = row.GetComponent<game::RewardCaption>();
    // Children that are not reward rows are passed over. A row without a caption is kept with an
    // empty one, so that a check of the captions can fail on it.
    if (!amounts) continue;
    rows.push_back({amounts->image->sprite, amounts->amountText->text,
                    caption ? caption->captionText->text : "",
                    amounts->image->GetComponent<engine::RectTransform>()->ScreenRect().width});
  }
  return rows;
}

// Each row shows its picture the right way round, its amount and what it is.
void ExpectNamedPictureRows(const std::vector<ShownRow>& rows,
                            const std::vector<std::string>& amounts) {
  // Asserted because the loop below indexes lists of three. A failed assert leaves only this
  // helper, and the calling test goes on.
  ASSERT_EQ(rows.size(), 3u);
  const char* sprites[] = {"score", "coin", "artifact"};
  const char* captions[] = {"Score", "Coins", "Artifacts"};
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].sprite, sprites[i]) << i;
    EXPECT_EQ(rows[i].caption, captions[i]) << i;
    EXPECT_EQ(rows[i].amount, amounts[i]) << i;
    EXPECT_GT(rows[i].pictureWidth, 0) << "the picture of row " << i << " is drawn";
  }
}

// How a lost popup can end without a continue, and what its end screen then says.
struct LostEnding {
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture: all they work on comes
  // in as arguments or from the current runtime.
  void (*end)(game::GameLostPopup&, platform::SimulatedAds&);
  // Also decides whether the end screen's notice must be shown or hidden.
  bool saysAdNotWatched;
};

class LostEndingTest : public RunSceneTest, public ::testing::WithParamInterface<LostEnding> {};

TEST_P(LostEndingTest, ARunThatGoesOnNoMoreEndsOnTheLostEndScreenUntilThePlayerLeavesIt) {
  Start();
  // Read before the run is lost, to compare with the level that the retry button names at the end.
  const int level = game::WorldSaveData::GetPlayerData().NextLevel();
  Frames(120);
  player->GetHealth()->DealDamage(100, true);
  Frames(2);
  engine::Entity* lost = OpenPopupEntity();
  ASSERT_NE(lost, nullptr);
  auto* popup = lost->GetComponent<game::GameLostPopup>();
  ASSERT_NE(popup, nullptr);
  // What the player is about to lose, with pictures and names, not three bare numbers.
  const std::vector<ShownRow> atStake = RowsUnder(lost->FindChild("Lost"));
  // The first row is read below, which an empty list would not allow.
  ASSERT_FALSE(atStake.empty());
  // The coins this run picked up, whatever the draws laid in its first two seconds.
  int coins = 0;
  // The amount stays 0 if the run has no row for coins, and the popup must then show 0 too.
  for (const game::CollectableCount& row :
       runtime.FindComponent<game::CollectionManager>()->GetCollectableCounts()) {
    if (row.CollectableKey == game::CollectableKeys::COIN) coins = row.Amount;
  }
  // The score's amount is handed back as its own expected value, because it depends on the run:
  // for that row only the picture and the caption are put to the test.
  ExpectNamedPictureRows(atStake, {atStake[0].amount, std::to_string(coins), "1"});
  GetParam().end(*popup, platform::SimulatedAds::Get());
  // The lost popup and the end screen are both the open popup in their turn; the GameDataUI
  // component tells the end screen apart.
  auto endScreen = [] {
    engine::Entity* open = OpenPopupEntity();
    return open && open->GetComponent<game::GameDataUI>() ? open : nullptr;
  };
  // Up to six seconds, long enough for the slowest ending, where the popup's countdown has to run
  // out by itself.
  for (int i = 0; i < 60 * 6 && !endScreen(); ++i) Frames(1);

  engine::Entity* shown = endScreen();
  ASSERT_NE(shown, nullptr);
  // This component also sets the lost end screen apart from the won one, which must not have it.
  auto* screen = shown->GetComponent<game::AdButtons>();
  ASSERT_NE(screen, nullptr) << "the lost end screen, with its continues";
  const auto* tracker = runtime.FindComponent<game::DistanceTracker>();
  // The distance is cut to whole metres, not rounded: 57.9 is shown as 57 m.
  EXPECT_EQ(screen->distanceText->text,
            std::to_string(static_cast<int>(tracker->GetDistance())) + " m");
  EXPECT_GT(tracker->GetDistance(), 1);
  EXPECT_EQ(screen->noticeText->GetEntity().ActiveSelf(), GetParam().saysAdNotWatched);
  if (GetParam().saysAdNotWatched) {
    EXPECT_THAT(screen->noticeText->text, ::testing::HasSubstr("ad"));
  }
  EXPECT_EQ(shown->FindChild("Retry")->FindChild("Label")->GetComponent<engine::Text>()->text,
            "RETRY LEVEL " + std::to_string(level));
  EXPECT_NE(shown->FindChild("Level")->GetComponent<game::XPMeter>(), nullptr);

  // Left alone it stays a while, then the game goes back to the island with the run over.
  Frames(60 * 9);
  // Nine seconds on, the same entity must still be open; the loop below then allows two more. So
  // the screen may leave on its own only between about 9 and 11 seconds after it was found.
  EXPECT_EQ(OpenPopupEntity(), shown);
  for (int i = 0; i < 60 * 2 && runtime.Scenes().GetActiveScene().Name() != "IslandLevel"; ++i) {
    Frames(1);
  }
  EXPECT_EQ(runtime.Scenes().GetActiveScene().Name(), "IslandLevel");
  EXPECT_FALSE(game::TimeController::HasStarted());
}

INSTANTIATE_TEST_SUITE_P(
    Endings, LostEndingTest,
    ::testing::Values(LostEnding{"CountdownRunsOut",
                                 [](game::GameLostPopup&, platform::SimulatedAds&) {}, false},
                      LostEnding{"PlayerGivesUp",
                                 [](game::GameLostPopup& popup, platform::SimulatedAds&) {
                                   ButtonAt(&popup.GetEntity(), "Decline")->onClick.Invoke();
                                 },
                                 false},
                      LostEnding{"ContinueAdSkipped",
                                 [](game::GameLostPopup& popup, platform::SimulatedAds& ads) {
                                   popup.adButton->onClick.Invoke();
                                   // The ad does not have to show at once, so the runtime is
                                   // stepped for up to two seconds. The current runtime is the
                                   // fixture's, which this lambda cannot reach by capture.
                                   for (int i = 0; i < 120 && !ads.IsShowing(); ++i) {
                                     engine::Runtime::Current().Step(1 / 60.f);
                                   }
                                   // A failed assert returns from this lambda only; the test
                                   // itself carries on and then fails on the missing notice.
                                   ASSERT_TRUE(ads.IsShowing());
                                   ads.Skip();
                                 },
                                 true}),
    game::CaseName{});

TEST_F(RunSceneTest, AWonRunGoesOnFromItsPopupToTheWonEndScreenWhoseNextButtonPlaysTheNextLevel) {
  Start();
  const int level = track->GetLevel();
  Frames(120);
  game::RequirementController* goals = game::RequirementController::Instance();
  // Raised by hand to win at once, whatever the goals have reached. Some may therefore be unmet,
  // which is why the boxes are counted against the completed goals further down.
  game::RequirementController::OnRequirementsCompleted.Raise(&goals->GetRequirements());
  Frames(2);
  engine::Entity* won = OpenPopupEntity();
  ASSERT_NE(won, nullptr);
  ASSERT_NE(won->GetComponent<game::GameWonPopup>(), nullptr);
  // Copied out as plain values before Continue is pressed, because the end screen takes this
  // popup's place and has to repeat the same amounts.
  const std::vector<ShownRow> paid = RowsUnder(won->FindChild("Rewards"));
  ASSERT_EQ(paid.size(), 3u);
  // Score and coins depend on the run and stand as their own expected values; only the one
  // artifact is a fixed amount here.
  ExpectNamedPictureRows(paid, {paid[0].amount, paid[1].amount, "1"});
  ButtonAt(won, "Continue")->onClick.Invoke();
  Frames(30);

  engine::Entity* shown = OpenPopupEntity();
  ASSERT_NE(shown, nullptr);
  auto* screen = shown->GetComponent<game::GameDataUI>();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(shown->GetComponent<game::AdButtons>(), nullptr) << "a won run has nothing to continue";
  ExpectNamedPictureRows(RowsUnder(shown->FindChild("Paid")),
                         {paid[0].amount, paid[1].amount, "1"});
  // Counted from the goals themselves, so the check holds for none, some or all of them met.
  int met = 0;
  for (const game::Requirement* goal : goals->GetRequirements()) met += goal->IsComplete() ? 1 : 0;
  EXPECT_EQ(shown->FindChild("Rewards")->ChildCount(), met) << "a box for every goal met";
  game::XPManager& experience = *game::XPManager::Instance();
  EXPECT_EQ(shown->FindChild("Level")->GetComponent<game::XPMeter>()->levelText->text,
            std::to_string(experience.GetLevel()));
  EXPECT_EQ(shown->FindChild("Next")->FindChild("Label")->GetComponent<engine::Text>()->text,
            "LEVEL " + std::to_string(level + 1));

  ButtonAt(shown, "Next")->onClick.Invoke();
  Frames(3);
  // The instance is asked for again because the button loads the level anew; the fixture's track
  // belongs to the run that was left.
  ASSERT_NE(game::LevelController::Instance(), nullptr);
  EXPECT_EQ(game::LevelController::Instance()->GetLevel(), level + 1);
  EXPECT_NE(game::OpenStartPopup(), nullptr) << "the next run waits for its play button";
}

TEST_F(RunSceneTest, ARunThatLevelsThePlayerUpOpensTheLevelupPopupOnTheIslandItLeavesFor) {
  Start();
  game::XPManager& experience = *game::XPManager::Instance();
  // One short of the next level: the run's own experience makes it up.
  experience.AddXP(experience.XPNeededForLevel(experience.GetLevel()) - experience.GetXP() - 1);
  Frames(60);
  game::RequirementController* goals = game::RequirementController::Instance();
  game::RequirementController::OnRequirementsCompleted.Raise(&goals->GetRequirements());
  Frames(2);
  // The flag in the save data carries the news from the run to the island, past the change of
  // scene. It is set by the win, before any button is pressed.
  ASSERT_TRUE(game::WorldSaveData::GetPlayerData().recentlyLevelledUp);
  ButtonAt(OpenPopupEntity(), "Continue")->onClick.Invoke();
  Frames(30);
  ASSERT_NE(OpenPopupEntity(), nullptr);
  ButtonAt(OpenPopupEntity(), "Island")->onClick.Invoke();
  // Leaving may take a while, so the scene's name is polled for up to five seconds.
  for (int i = 0; i < 60 * 5 && runtime.Scenes().GetActiveScene().Name() != "IslandLevel"; ++i) {
    Frames(1);
  }
  ASSERT_EQ(runtime.Scenes().GetActiveScene().Name(), "IslandLevel");
  Frames(5);
  engine::Entity* shown = OpenPopupEntity();
  ASSERT_NE(shown, nullptr);
  EXPECT_NE(shown->GetComponent<game::LevelupPopup>(), nullptr);
  // Showing the popup uses the news up, so the flag must be down again by now.
  EXPECT_FALSE(game::WorldSaveData::GetPlayerData().recentlyLevelledUp);
}

TEST_F(RunSceneTest, TheSimpleEndScreenShowsTheRunAndItsFirstCoinContinueCostsTheFirstPrice) {
  Start();
  game::ItemManager& inventory = *game::ItemManager::Instance();
  // The balance before the continue; the price is checked as the difference from it.
  const int coins = inventory.GetItem(*inventory.coin)->GetAmount();
  game::GameData run;
  run.Score = 340;
  run.Coins = 12;
  // The screen is opened directly with a made-up run, so its texts can be compared with known
  // numbers instead of what a played run happened to score.
  game::UIListener::Instance()->ShowLossScreen(run);
  Frames(30);
  engine::Entity* shown = game::UIManager::Instance()->OpenPopupEntity();
  ASSERT_NE(shown, nullptr);
  auto* screen = shown->GetComponent<game::GameDataUI>();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->coinText->text, "12");
  EXPECT_EQ(screen->scoreText->text, "340");
  shown->FindChild("ContinueByCoins")->GetComponent<engine::Button>()->onClick.Invoke();
  // The list of prices starts at index 0 for the first continue of a run.
  EXPECT_EQ(inventory.GetItem(*inventory.coin)->GetAmount(),
            coins - content->ContinueCosts().at(0));
  // A paid continue puts the runner back into play unable to be hurt at first, so the obstacle
  // that ended the run cannot end it again at once.
  EXPECT_TRUE(player->GetHealth()->invulnerable);
}

// The live counter of an item on a panel of a built layout, found by the panel's path.
game::RewardDisplay* CounterAt(engine::Entity* root, std::string_view path) {
  ForEachPathName(path, [&root](std::string_view name) {
    root = root ? root->FindChild(name) : nullptr;
    return true;
  });
  return root ? root->GetComponent<game::RewardDisplay>() : nullptr;
}

TEST_F(RunSceneTest, TheOverlayAndTheLostPopupShowTheBalanceThatACoinContinueSpends) {
  Start();
  game::ItemManager& inventory = *game::ItemManager::Instance();
  // Reads the inventory afresh at each call, so a comparison uses the balance of that moment.
  auto held = [&inventory](const game::Item* item) {
    return std::to_string(inventory.GetItem(*item)->GetAmount());
  };
  // The health display sits on the root of the overlay, which is where the path to the counter
  // begins.
  engine::Entity* overlay = &runtime.FindComponent<game::HealthDisplay>()->GetEntity();
  game::RewardDisplay* coins = CounterAt(overlay, "SafeArea/Coins");
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(coins->rewardText->text, held(inventory.coin));
  inventory.AddAmount(*inventory.coin, 1000);  // enough for a continue
  // No frame runs between the payment and this check: the counter has to follow the change itself,
  // not catch up in a later update.
  EXPECT_EQ(coins->rewardText->text, held(inventory.coin));

  player->GetHealth()->DealDamage(100, true);
  Frames(2);
  engine::Entity* lost = game::UIManager::Instance()->OpenPopupEntity();
  ASSERT_NE(lost, nullptr);
  ASSERT_NE(lost->GetComponent<game::GameLostPopup>(), nullptr);
  for (const auto& [panel, item] :
       {std::pair{"Coins", inventory.coin}, std::pair{"Artifacts", inventory.artifact}}) {
    game::RewardDisplay* counter = CounterAt(lost, panel);
    ASSERT_NE(counter, nullptr) << panel;
    EXPECT_EQ(counter->rewardText->text, held(item)) << panel;
  }
  game::RewardDisplay* lostCoins = CounterAt(lost, "Coins");
  // A second, smaller payment shows that the popup's counter is live too, and was not just filled
  // in when it opened.
  inventory.AddAmount(*inventory.coin, 5);
  EXPECT_EQ(lostCoins->rewardText->text, held(inventory.coin));

  // Read after both payments, so that the price is the only difference left between this and the
  // last check.
  const int before = inventory.GetItem(*inventory.coin)->GetAmount();
  const int price = game::Settings::Instance()->GetCoinsToRestart();
  lost->GetComponent<game::GameLostPopup>()->coinsButton->onClick.Invoke();
  // The overlay's counter is the one read here: it lives on beside the popup and must show the
  // spending without a frame in between.
  EXPECT_EQ(coins->rewardText->text, std::to_string(before - price));
}

TEST_F(RunSceneTest, TheWonPopupShowsTheBalancesWithTheWinAlreadyPaid) {
  Start();
  game::ItemManager& inventory = *game::ItemManager::Instance();
  // Taken before the win, so that the reward shows as exactly one more.
  const int artifacts = inventory.GetItem(*inventory.artifact)->GetAmount();
  game::RequirementController* goals = game::RequirementController::Instance();
  game::RequirementController::OnRequirementsCompleted.Raise(&goals->GetRequirements());
  Frames(2);
  engine::Entity* won = game::UIManager::Instance()->OpenPopupEntity();
  ASSERT_NE(won, nullptr);
  ASSERT_NE(won->GetComponent<game::GameWonPopup>(), nullptr);
  game::RewardDisplay* shownArtifacts = CounterAt(won, "Artifacts");
  game::RewardDisplay* shownCoins = CounterAt(won, "Coins");
  ASSERT_NE(shownArtifacts, nullptr);
  ASSERT_NE(shownCoins, nullptr);
  // The level's reward of one artifact is counted.
  EXPECT_EQ(shownArtifacts->rewardText->text, std::to_string(artifacts + 1));
  // The popup opened with the win already paid; a payment made afterwards has to reach its counter
  // as well.
  inventory.AddAmount(*inventory.coin, 7);
  EXPECT_EQ(shownCoins->rewardText->text,
            std::to_string(inventory.GetItem(*inventory.coin)->GetAmount()));
}

// The power-up buttons of the overlay, pressed through the input as a finger would.
TEST_F(RunSceneTest, PowerUpButtonsCoolDownFirstThenAPressRunsTheirEffect) {
  Start(3, {.endless = true});
  std::map<std::string, game::Activatable*> buttons;
  for (game::Activatable* button : runtime.FindComponents<game::Activatable>()) {
    // Keyed by the power-up's own name, which the lookups below must spell exactly: indexing the
    // map with an unknown name would add a null button.
    buttons[button->powerup->GetName()] = button;
  }
  ASSERT_THAT(buttons, ::testing::SizeIs(3));
  for (const auto& [name, button] : buttons) {
    EXPECT_EQ(button->GetState(), game::PowerupState::COOLDOWN) << name;
    // A fill of 1 covers the whole button, the state at the very start of a cooldown.
    EXPECT_EQ(button->cooldownOverlay->fillAmount, 1) << name;
    EXPECT_EQ(button->usesLeftUI->text, "2") << name;
  }
  // Only this button is waited for, up to 30 seconds, yet the magnet is pressed first: its
  // cooldown must not be the longer of the two.
  for (int i = 0; i < 60 * 30 && buttons["Slow time"]->GetState() != game::PowerupState::IDLE;
       ++i) {
    Frames(1);
  }
  Frames(1);
  // Presses the middle of the button as it lies on the screen. Down and up need a frame each, or
  // the button would not see a press followed by a release.
  auto press = [&](const game::Activatable& button) {
    const engine::Vec2 at = button.GetComponent<engine::RectTransform>()->ScreenRect().Center();
    engine::Input::Get().InjectPointerDown(at);
    Frames(1);
    engine::Input::Get().InjectPointerUp(at);
    Frames(1);
  };

  press(*buttons["Magnet"]);
  EXPECT_EQ(buttons["Magnet"]->GetState(), game::PowerupState::ACTIVE);
  game::Magnet* magnet = runtime.FindComponent<game::Magnet>();
  ASSERT_NE(magnet, nullptr);
  EXPECT_TRUE(magnet->IsActive());
  // The pull shows as a glow round the runner's feet, not as a disc over half the screen.
  ASSERT_TRUE(magnet->fieldModel && magnet->fieldModel->ActiveInHierarchy());
  const engine::Transform& field = magnet->fieldModel->GetTransform();
  const float outerRadius = 0.5f * field.LossyScale().x;  // a torus of scale 1 spans 1 unit
  const engine::Camera* camera = engine::Camera::Main();
  ASSERT_NE(camera, nullptr);
  // The width in pixels is the gap between the projected left and right edge of the ring. On a
  // screen 1080 wide it must stay below 270.
  const float across =
      camera->WorldToScreenPoint(field.Position() + engine::Vec3{outerRadius, 0, 0}).x -
      camera->WorldToScreenPoint(field.Position() - engine::Vec3{outerRadius, 0, 0}).x;
  EXPECT_LT(across, 0.25f * static_cast<float>(engine::Screen::Get().width));
  // Half a second of running gives a pickup time to come within the magnet's reach.
  Frames(30);
  bool pulled = false;
  for (game::Collectable* pickup : runtime.FindComponents<game::Collectable>()) {
    // Any one pickup is enough, as which of them lie near the runner depends on the track.
    pulled = pulled || pickup->GetTarget() == &player->GetEntity();
  }
  EXPECT_TRUE(pulled) << "a pickup near the runner flies to it";

  press(*buttons["Slow time"]);
  EXPECT_EQ(buttons["Slow time"]->GetState(), game::PowerupState::ACTIVE);
  // Checked straight after the press: the slowdown must be in force at once, while the colour
  // fringe below is given 60 frames to build up.
  EXPECT_FLOAT_EQ(runtime.time.timeScale, 0.6f);
  Frames(60);
  EXPECT_GT(runtime.FindComponent<engine::PostProcessVolume>()->chromaticAberrationIntensity, 0.9f);
  for (int i = 0; i < 60 * 30 && buttons["Slow time"]->GetState() == game::PowerupState::ACTIVE;
       ++i) {
    Frames(1);
  }
  // The scale must be back at exactly 1, or every later second of the run would go on at the wrong
  // pace.
  EXPECT_EQ(runtime.time.timeScale, 1);
  for (int i = 0; i < 60 * 30 && buttons["Magnet"]->GetState() == game::PowerupState::ACTIVE; ++i) {
    Frames(1);
  }
  EXPECT_FALSE(magnet->IsActive());
  // The press took one of the magnet's two uses, while the button that was never pressed still has
  // both.
  EXPECT_EQ(buttons["Magnet"]->usesLeftUI->text, "1");
  EXPECT_EQ(buttons["Heart regeneration"]->usesLeftUI->text, "2");
}

TEST(RunSceneReplayTest, TheSameSeedPlaysTheSameRun) {
  auto play = [](uint64_t seed) {
    auto content = GameContent::Load(GameContent::DefaultFolder());
    // Declared after the content, so it is destroyed first and the scene never outlives the
    // content it was built from.
    engine::Runtime runtime;
    // Seeded before the content is published and the scene loaded, so that draws made during the
    // set-up follow the seed too.
    engine::Random::InitState(seed);
    content->Publish();
    runtime.Scenes().SetBuildList({RunScene(*content, {.endless = true})});
    runtime.Scenes().LoadScene(RUN_SCENE);
    for (int frame = 0; frame < 3000; ++frame) {
      runtime.Step(1 / 60.f);
      // The play button is skipped and the game started directly, on the same frame in every run,
      // after the scene has had two steps. 3000 frames are 50 seconds.
      if (frame == 1) game::TimeController::StartGame();
    }
    const game::LevelController& track = *game::LevelController::Instance();
    // The values are copied into the tuple before the runtime goes. CUBES_SPAWNED is static, so it
    // has to start afresh with each run for two runs to compare equal.
    return std::tuple(game::LevelController::CUBES_SPAWNED, track.GetCubesPassed(),
                      runtime.EntitiesCreated(),
                      track.player->GetEntity().GetTransform().Position().z,
                      static_cast<int>(track.GetStyle()), static_cast<int>(track.GetDifficulty()));
  };
  EXPECT_EQ(play(11), play(11));
  // Without this a run that ignored its seed would pass the check above.
  EXPECT_NE(play(11), play(12));
}

}  // namespace
}  // namespace content
