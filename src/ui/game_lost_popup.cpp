/*
 * Takes the popup of a lost run from its rows and countdown to one of two ends: ResumeGame after a
 * continue, or EndRun. Init starts the countdown and keeps its handle in co_StartTimer.
 * ContinueByCoins, ContinueByAd and Decline stop that task before they act, so it cannot end a run
 * that the player has just settled another way.
 */
#include "ui/game_lost_popup.h"

#include <fmt/format.h>

#include <string>

#include "core/save_data.h"
#include "core/time_controller.h"
#include "engine/errors.h"
#include "engine/runtime.h"
#include "goals/requirement.h"
#include "goals/requirement_ui.h"
#include "goals/reward_amount_ui.h"
#include "monetisation/ad_player.h"
#include "platform/ads.h"
#include "platform/save_group.h"
#include "progression/item_manager.h"
#include "track/level_controller.h"
#include "track/settings.h"
#include "ui/notification_handler.h"
#include "ui/play_level.h"
#include "ui/reward_caption.h"

namespace game {

namespace {
// Instantiates a row and returns its Row component, so callers can chain Init. A null template or
// one without that component throws instead of leaving a gap in the list.
template <class Row>
Row& AddRow(engine::Runtime& runtime, const engine::EntityTemplate* row, engine::Entity* parent) {
  if (!row) throw engine::InvalidOperationError("No row template in the lost popup");
  Row* display = runtime.Instantiate(*row, parent).GetComponentInChildren<Row>(true);
  if (!display) throw engine::InvalidOperationError("A row template of the lost popup is wrong");
  return *display;
}
}  // namespace

void GameLostPopup::Init(const std::vector<Requirement*>& requirements,
                         const std::vector<RewardAmount>& lost, bool canWatchAd) {
  // Requested before the rows are built, so the ad can load while the countdown runs.
  platform::Ads::Get().LoadRewarded();
  if (engine::Button* button = adButton.Get()) button->GetEntity().SetActive(canWatchAd);
  engine::Runtime& runtime = GetRuntime();
  for (Requirement* goal : requirements) {
    if (goal)
      AddRow<RequirementUI>(runtime, requirementPrefab, requirementParent.Get()).Init(*goal);
  }
  for (const RewardAmount& reward : lost) {
    // The row is not mirrored: a picture flipped by a negative scale has a negative width and is
    // not drawn at all, which left the player three bare numbers.
    auto& row = AddRow<RewardAmountUI>(runtime, lostItemPrefab, lostItemsParent.Get());
    row.Init(reward.amount, reward.sprite);
    if (auto* caption = row.GetEntity().GetComponentInChildren<RewardCaption>(true)) {
      caption->Init(reward);
    }
  }
  // Started last: if a row template throws, no countdown is left running behind a half-filled
  // popup.
  co_StartTimer = StartTask(CO_StartTimer());
}

void GameLostPopup::SetCost(int cost) {
  coinsToPay = cost;
  if (engine::Text* label = coinsButtonText.Get()) {
    // The label's current text is the format, so the first call uses the placeholder up: "Pay {0}"
    // with 500 becomes "Pay 500". Set the cost once per popup.
    label->text = fmt::format(fmt::runtime(label->text), cost);
  }
}

void GameLostPopup::ContinueByCoins() {
  ItemManager* inventory = ItemManager::Instance();
  if (!inventory || !inventory->coin) throw engine::InvalidOperationError("No inventory");
  // Tested before the timer stops and before OnContinue is raised, so a refusal leaves the popup
  // as it was.
  if (!inventory->CanSpend(*inventory->coin, coinsToPay)) {
    NotificationHandler* notifications = NotificationHandler::Instance();
    if (!notifications) throw engine::InvalidOperationError("No notification handler");
    notifications->ShowAlert("Insufficient coins|You don't have enough coins to restart.");
    return;
  }
  StopTimer();
  // The continue and what it costs land in the save together.
  platform::SaveGroup group(SaveData::Store());
  OnContinue.Raise(ContinueType::COIN);
  Settings* settings = Settings::Instance();
  if (!settings) throw engine::InvalidOperationError("No run settings to raise the price in");
  // This raises the price held by Settings; the Spend below takes this popup's own coinsToPay.
  settings->DoubleCoinsToRestart();
  inventory->Spend(*inventory->coin, coinsToPay);
  // Reached only if nothing above threw, and the run resumes only after it.
  group.Commit();
  ResumeGame();
}

void GameLostPopup::ContinueByAd() {
  StopTimer();
  OnContinue.Raise(ContinueType::AD);
  AdPlayer* ads = AdPlayer::Instance();
  if (!ads) throw engine::InvalidOperationError("No ad player");
  // The first callback resumes the run, the second ends it as an ad not watched. The countdown is
  // already stopped while the ad plays.
  ads->PlayRewarded(
      this, [this] { ResumeGame(); }, [this] { EndRun(true); });
}

void GameLostPopup::Decline() {
  StopTimer();
  EndRun(false);
}

// Listeners of both kinds are added up, so one of either is enough to take the second path: close
// the popup, then report how the run ended. Without any, an unwatched ad leads to HOME_SCENE, and
// the other endings end the game and use this entity's PlayLevel if it has one.
void GameLostPopup::EndRun(bool adNotWatched) {
  if (OnRunOver.ContentListenerCount() + OnRunOver.ListenerCount() == 0) {
    // Nothing shows how the run ended: the player leaves the level at once.
    if (adNotWatched) {
      PlayLevel::Play(HOME_SCENE);
      return;
    }
    TimeController::EndGame();
    if (auto* leave = GetComponent<PlayLevel>()) leave->Play();
    return;
  }
  ClosePopup();
  OnRunOver.Invoke(adNotWatched);
}

void GameLostPopup::ResumeGame() {
  ClosePopup();
  LevelController* level = LevelController::Instance();
  if (!level) throw engine::InvalidOperationError("No track driver to resume the run");
  level->ResumeGame(true);
}

void GameLostPopup::StopTimer() {
  StopTask(co_StartTimer);
  co_StartTimer = {};
}

// Shows 5, 4, 3, 2 and 1 for a second each, then ends the run. The test follows the wait, so the 1
// gets its full second and 0 is not shown.
engine::Task GameLostPopup::CO_StartTimer() {
  int remaining = SECONDS_BEFORE_CLOSE;
  do {
    if (engine::Text* label = timerText.Get()) label->text = std::to_string(remaining);
    --remaining;
    co_await engine::WaitSeconds(1);
  } while (remaining > 0);
  // Cleared before EndRun, so code that EndRun reaches does not find the handle of a countdown
  // that has run out.
  co_StartTimer = {};
  EndRun(false);
}

}  // namespace game
