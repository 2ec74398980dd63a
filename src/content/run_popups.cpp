/*
 * Connects the popups and end screens described in layout files to the game's classes.
 * RegisterRunParts makes components and actions known by the names that layouts use, and
 * AddRunPopups later picks the finished layout templates the run shows. Between the two, the
 * layouts themselves have to be read. At play time the actions carry a run to its close: they
 * gather its record with FinishedRun and pass it to the UIListener's win or loss screen, or go
 * straight to the island when there is no listener.
 */
#include "content/run_popups.h"

#include <string>
#include <utility>
#include <vector>

#include "content/game_content.h"
#include "content/game_scenes.h"
#include "content/template_parts.h"
#include "core/time_controller.h"
#include "engine/entity.h"
#include "engine/runtime.h"
#include "goals/ad_buttons.h"
#include "goals/continue_level.h"
#include "goals/level_finished.h"
#include "goals/requirement.h"
#include "goals/requirement_controller.h"
#include "goals/requirement_ui.h"
#include "goals/reward_amount_ui.h"
#include "goals/ui_listener.h"
#include "progression/xp_meter.h"
#include "ui/custom_popup.h"
#include "ui/game_data_ui.h"
#include "ui/game_lost_popup.h"
#include "ui/game_start_popup.h"
#include "ui/game_won_popup.h"
#include "ui/next_level_button.h"
#include "ui/play_level.h"
#include "ui/restart_level.h"
#include "ui/reward_box.h"
#include "ui/reward_caption.h"
#include "ui/reward_display.h"

namespace content {
namespace {

// What the run's end screen tells the player when the continue ad was skipped or failed.
constexpr const char* AD_NOT_WATCHED = "The ad was not watched, so the run could not go on.";

// The record of the run as it ended; a won run lists the goals it completed.
game::GameData FinishedRun(bool won) {
  game::GameData data;
  // With no LevelFinished in the runtime the record keeps its default values, and a won run still
  // gets its goals added below.
  if (const auto* finished = engine::Runtime::Current().FindComponent<game::LevelFinished>()) {
    data = finished->MakeGameData();
  }
  const game::RequirementController* goals = game::RequirementController::Instance();
  // A lost run returns here without any goals, even if it had completed some before it ended.
  if (!won || !goals) return data;
  for (game::Requirement* goal : goals->GetRequirements()) {
    // Empty places in the goal list are skipped, and so are goals still open, so the end screen
    // can use each entry without a check for null.
    if (goal && goal->IsComplete()) data.CompletedRequirements.push_back(goal);
  }
  return data;
}

// Turns the scene name written in a layout into the index the game loads by. Only these three
// exact spellings match: "Run" with a capital fails.
int SceneIndexNamed(const JsonNode& name) {
  const std::string scene = name.Id();
  if (scene == "boot") return BOOT_SCENE_INDEX;
  if (scene == "island") return ISLAND_SCENE_INDEX;
  if (scene == "run") return RUN_SCENE_INDEX;
  // Fail never returns, so an unknown name cannot fall through to some default scene.
  name.Fail("there is no scene \"" + scene + "\": boot, island or run");
}

// A label whose designed text is the format its number is shown in ("{0} m").
template <auto Label, auto Format>
auto FormattedLabel() {
  // The format is taken from the label when the layout is bound, before a number replaces the
  // designed text. Were it read later, "{0} m" could already have become "120 m" and the next
  // number would have no place to go. The members are template arguments, so one function serves
  // all three labels and the lambda captures nothing.
  return [](game::GameDataUI& display, engine::Text& text) {
    display.*Label = &text;
    display.*Format = text.text;
  };
}

// The fields of the display of a finished run, which the lost end screen's offers share.
template <class Registration>
void AddRunDisplayFields(Registration&& display) {
  using game::GameDataUI;
  // The members belong to GameDataUI, so a registration passed in must be for that class or one
  // derived from it. The word template before Widget is needed because the type of display depends
  // on Registration.
  display
      .template Widget<engine::Text>(
          "coinText", FormattedLabel<&GameDataUI::coinText, &GameDataUI::coinTextFormat>())
      .template Widget<engine::Text>(
          "scoreText", FormattedLabel<&GameDataUI::scoreText, &GameDataUI::scoreTextFormat>())
      .template Widget<engine::Text>(
          "distanceText",
          FormattedLabel<&GameDataUI::distanceText, &GameDataUI::distanceTextFormat>())
      .Field("rewardBoxPrefab", &GameDataUI::rewardBoxPrefab)
      .Field("rewardBoxParent", &GameDataUI::rewardBoxParent)
      .Field("rewardRowPrefab", &GameDataUI::rewardRowPrefab)
      .Field("rewardRowParent", &GameDataUI::rewardRowParent)
      .Field("noticeText", &GameDataUI::noticeText);
}

// Each Add gives the name a layout uses for a component, and each Field ties a JSON key to the
// member it fills. The strings are therefore part of the file format: changing one breaks the
// layouts that use it, while renaming a member only needs its pointer changed here.
void RegisterPopupComponents(ComponentRegistry& components, const GameContent& content) {
  components.Add<game::CustomPopup>("CustomPopup")
      .Field("OnOpen", &game::CustomPopup::OnOpen)
      .Field("OnClose", &game::CustomPopup::OnClose);
  components.Add<game::GameStartPopup>("GameStartPopup")
      .Field("OnOpen", &game::GameStartPopup::OnOpen)
      .Field("levelText", &game::GameStartPopup::levelText)
      .Field("playButton", &game::GameStartPopup::playButton)
      .Field("requirementParent", &game::GameStartPopup::requirementParent)
      .Field("requirementPrefab", &game::GameStartPopup::requirementPrefab)
      .Field("obstacleParent", &game::GameStartPopup::obstacleParent)
      .Field("obstaclePrefab", &game::GameStartPopup::obstaclePrefab);
  components.Add<game::GameWonPopup>("GameWonPopup")
      .Field("OnOpen", &game::GameWonPopup::OnOpen)
      .Field("levelText", &game::GameWonPopup::levelText)
      .Field("rewardPrefab", &game::GameWonPopup::rewardPrefab)
      .Field("rewardTransform", &game::GameWonPopup::rewardTransform)
      .Field("doubleRewardsButton", &game::GameWonPopup::doubleRewardsButton);
  components.Add<game::GameLostPopup>("GameLostPopup")
      .Field("OnOpen", &game::GameLostPopup::OnOpen)
      .Field("OnRunOver", &game::GameLostPopup::OnRunOver)
      .Field("timerText", &game::GameLostPopup::timerText)
      .Field("requirementParent", &game::GameLostPopup::requirementParent)
      .Field("requirementPrefab", &game::GameLostPopup::requirementPrefab)
      .Field("lostItemsParent", &game::GameLostPopup::lostItemsParent)
      .Field("lostItemPrefab", &game::GameLostPopup::lostItemPrefab)
      .Field("coinsButton", &game::GameLostPopup::coinsButton)
      .Field("coinsButtonText", &game::GameLostPopup::coinsButtonText)
      .Field("adButton", &game::GameLostPopup::adButton);
  // A layout gives the scene by name, not by number: "run" goes through SceneIndexNamed, comes out
  // as RUN_SCENE_INDEX, and the setter stores that. Layouts can stay as they are if the indexes
  // change.
  components.Add<game::PlayLevel>("PlayLevel")
      .Parsed<int>("scene", SceneIndexNamed,
                   [](game::PlayLevel& play, int index) { play.sceneIndex = index; });

  components.Add<game::RewardDisplay>("RewardDisplay")
      .Field("item", &game::RewardDisplay::item)
      .Field("image", &game::RewardDisplay::image)
      .Field("textHolder", &game::RewardDisplay::textHolder)
      .Field("rewardText", &game::RewardDisplay::rewardText);
  components.Add<game::RewardAmountUI>("RewardAmountUI")
      .Field("image", &game::RewardAmountUI::image)
      .Field("amountText", &game::RewardAmountUI::amountText);
  components.Add<game::RewardCaption>("RewardCaption")
      .Field("captionText", &game::RewardCaption::captionText);
  components.Add<game::RequirementUI>("RequirementUI")
      .Field("reqImage", &game::RequirementUI::reqImage)
      .Field("requiredValueText", &game::RequirementUI::requiredValueText)
      .Field("requirementSuccessfullIcon", &game::RequirementUI::requirementSuccessfullIcon);
  components.Add<game::RewardBox>("RewardBox")
      .Field("image", &game::RewardBox::image)
      .Field("titleText", &game::RewardBox::titleText);

  AddRunDisplayFields(components.Add<game::GameDataUI>("GameDataUI"));
  // AdButtons registers its own four fields first, then hands the same registration on for the
  // shared display fields. A field added to AddRunDisplayFields thus becomes available to both
  // components.
  AddRunDisplayFields(components.Add<game::AdButtons>("AdButtons")
                          .Field("continueLevel", &game::AdButtons::continueLevel)
                          .Field("coinButton", &game::AdButtons::coinButton)
                          .Field("coinButtonText", &game::AdButtons::coinButtonText)
                          .Field("adButton", &game::AdButtons::adButton));
  components.Add<game::ContinueLevel>("ContinueLevel")
      .Init([&content](game::ContinueLevel& continuing) {
        // The costs come from the content, not from the layout. They are read when this
        // initialiser runs rather than at registration, so they may be loaded after
        // RegisterRunParts. The lambda holds a reference, so the content must outlive its use.
        continuing.restartCost = content.ContinueCosts();
      });
  components.Add<game::XPMeter>("XPMeter")
      .Field("levelText", &game::XPMeter::levelText)
      .Field("image", &game::XPMeter::image)
      .Field("text", &game::XPMeter::text);
  components.Add<game::NextLevelButton>("NextLevelButton")
      .Field("buttonText", &game::NextLevelButton::buttonText);
  // It has no fields, but must be registered for a layout to carry it and for "level.restart" to
  // have something to act on.
  components.Add<game::RestartLevel>("RestartLevel");
}

// An action added with On works on a component of the given type, and the text after its name says
// in words what that is. One added with Global needs no component. A new type used with On also
// has to stand in AskedTypes, or the question whether a widget carries it does not compile.
void RegisterPopupActions(ActionRegistry& actions) {
  actions.On<game::CustomPopup>("popup.close", "a popup",
                                [](game::CustomPopup& popup) { popup.ClosePopup(); });
  actions.On<game::CustomPopup>("popup.pauseGame", "a popup",
                                [](game::CustomPopup& popup) { popup.PauseGame(); });

  actions.On<game::GameStartPopup>("startPopup.startGame", "a GameStartPopup",
                                   [](game::GameStartPopup& popup) { popup.StartGame(); });
  actions.On<game::GameStartPopup>("startPopup.resumeGame", "a GameStartPopup",
                                   [](game::GameStartPopup& popup) { popup.ResumeGame(); });

  actions.On<game::GameWonPopup>("wonPopup.doubleRewards", "a GameWonPopup",
                                 [](game::GameWonPopup& popup) { popup.DoubleRewards(); });
  // The won run's end screen, with what the run paid, doubled when it was.
  actions.On<game::GameWonPopup>("wonPopup.showEndScreen", "a GameWonPopup",
                                 [](game::GameWonPopup& popup) {
                                   // A copy, taken before the popup closes: the doubling below
                                   // leaves popup.rewards as it was, and nothing after ClosePopup
                                   // reads the popup again.
                                   std::vector<game::RewardAmount> paid = popup.rewards;
                                   if (popup.HasDoubled()) {
                                     // The popup's list holds the single amounts, so a doubled
                                     // reward of 50 is raised to 100 only here, for display on the
                                     // end screen.
                                     for (game::RewardAmount& reward : paid) reward.amount *= 2;
                                   }
                                   popup.ClosePopup();
                                   if (game::UIListener* screens = game::UIListener::Instance()) {
                                     // Passing true adds the completed goals to the record. The
                                     // rewards are moved, as the copy is not needed afterwards.
                                     screens->ShowWinScreen(FinishedRun(true), std::move(paid));
                                   } else {
                                     // With no end screen to show, the player would be left in a
                                     // finished run whose popup has just closed, so the run is
                                     // left at once.
                                     game::PlayLevel::LeaveRunFor(ISLAND_SCENE_INDEX);
                                   }
                                 });

  actions.On<game::GameLostPopup>("lostPopup.continueByCoins", "a GameLostPopup",
                                  [](game::GameLostPopup& popup) { popup.ContinueByCoins(); });
  actions.On<game::GameLostPopup>("lostPopup.continueByAd", "a GameLostPopup",
                                  [](game::GameLostPopup& popup) { popup.ContinueByAd(); });
  actions.On<game::GameLostPopup>("lostPopup.decline", "a GameLostPopup",
                                  [](game::GameLostPopup& popup) { popup.Decline(); });
  // A run that goes on no more ends on its end screen, which says when an unwatched ad was why;
  // with no end screen in the level the player goes to the island at once.
  actions.Global<bool>("run.showLossScreen", [](bool adNotWatched) {
    game::UIListener* screens = game::UIListener::Instance();
    if (!screens) {
      game::PlayLevel::LeaveRunFor(ISLAND_SCENE_INDEX);
      return;
    }
    // The notice goes along only when the flag is set. A player who simply declined to go on gets
    // the same screen without it.
    screens->ShowLossScreen(FinishedRun(false), adNotWatched ? AD_NOT_WATCHED : "");
  });

  // The same way out that both end screen actions fall back on. It is global because leaving needs
  // no component of the widget that asks for it.
  actions.Global("run.leaveForIsland", [] { game::PlayLevel::LeaveRunFor(ISLAND_SCENE_INDEX); });
  // The next run, or this level again, drawn afresh by the reloaded run scene.
  actions.On<game::RestartLevel>("level.restart", "a RestartLevel",
                                 [](game::RestartLevel& restart) {
                                   // The old run is ended before RestartGame brings in the run
                                   // scene again, so keep the two calls in this order.
                                   game::TimeController::EndGame();
                                   restart.RestartGame();
                                 });
  // These two act on a ContinueLevel, which gets its costs from the initialiser above. The lost
  // popup has a separate pair of actions that call its own methods, so a change to one pair does
  // not reach the other.
  actions.On<game::ContinueLevel>(
      "continue.byCoins", "a ContinueLevel",
      [](game::ContinueLevel& continuing) { continuing.ContinueByCoins(); });
  actions.On<game::ContinueLevel>(
      "continue.byAd", "a ContinueLevel",
      [](game::ContinueLevel& continuing) { continuing.ContinueByAd(); });
}

}  // namespace

// Call this before the layouts are read, since they refer to these components and actions by name.
// The content is passed twice: its registry is filled, and the content itself is kept by reference
// for the continue costs.
void RegisterRunParts(GameContent& content) {
  RegisterPopupComponents(content.MutableComponents(), content);
  RegisterPopupActions(content.MutableActions());
}

// Call this once the layouts are loaded, because the templates are looked up by layout id. The
// five ids here must match those in the layout files.
void AddRunPopups(GameContent& content) {
  content.SetStartPopup(content.LayoutTemplate("start_popup"));
  content.SetWonPopup(content.LayoutTemplate("won_popup"));
  content.SetLostPopup(content.LayoutTemplate("lost_popup"));
  // The won screen comes first and the lost one second. Both are passed in the same form, so the
  // compiler would not notice a swap.
  content.SetEndScreens(content.LayoutTemplate("end_screen_won"),
                        content.LayoutTemplate("end_screen_lost"));
}

}  // namespace content
