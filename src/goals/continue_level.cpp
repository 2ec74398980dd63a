/*
 * Carries out a continue. One paid with coins is checked, paid and revived within a single call;
 * otherwise an interstitial is shown and AdComplete revives once it has finished. A coin request
 * with no price left takes the ad path too.
 */
#include "goals/continue_level.h"

#include "core/save_data.h"
#include "core/time_controller.h"
#include "engine/errors.h"
#include "engine/runtime.h"
#include "goals/ui_listener.h"
#include "monetisation/ad_shower.h"
#include "platform/save_group.h"
#include "progression/item_manager.h"
#include "runner/health.h"
#include "ui/ui_manager.h"

namespace game {

namespace {
constexpr int REVIVED_HEALTH = 3;
}  // namespace

void ContinueLevel::OnCreate() {
  health = GetRuntime().FindComponent<Health>();
}

void ContinueLevel::OnDisable() {
  // An ad still awaited is given up here, so its completion cannot revive the runner through a
  // disabled end screen.
  platform::Ads::Get().interstitialCompleted.Unsubscribe(this, &ContinueLevel::AdComplete);
}

int ContinueLevel::NextCoinCost() const {
  // With prices 10 and 20, one restart gives 20 and two give -1.
  if (restarts < 0 || restarts >= static_cast<int>(restartCost.size())) return -1;
  return restartCost[static_cast<size_t>(restarts)];
}

void ContinueLevel::Continue(ContinueType type) {
  const int cost = type == ContinueType::COIN ? NextCoinCost() : -1;
  ItemManager* inventory = ItemManager::Instance();
  if (cost >= 0) {
    if (!inventory || !inventory->coin) {
      throw engine::InvalidOperationError("No inventory to pay a continue with");
    }
    // Checked before anything else: a refused continue must not cancel the return home either.
    if (!inventory->CanSpend(*inventory->coin, cost)) {
      inventory->Spend(*inventory->coin, cost);  // refused; the inventory logs why
      return;
    }
  }
  if (UIListener* listener = UIListener::Instance()) listener->StopAllTasks();
  if (cost >= 0) {
    // The group is committed before Revive, so the payment is already saved if reviving throws.
    platform::SaveGroup group(SaveData::Store());
    inventory->Spend(*inventory->coin, cost);
    ++restarts;
    group.Commit();
    Revive();
    return;
  }
  platform::Ads& ads = platform::Ads::Get();
  // Removing first keeps a single subscription when the ad is asked for twice, so one ad revives
  // once.
  ads.interstitialCompleted.Unsubscribe(this, &ContinueLevel::AdComplete);
  ads.interstitialCompleted.Subscribe(this, &ContinueLevel::AdComplete);
  AdShower* shower = GetRuntime().FindComponent<AdShower>();
  if (!shower) throw engine::InvalidOperationError("No ad shower in the level");
  shower->ShowAd();
}

void ContinueLevel::AdComplete(platform::AdNetwork, const platform::AdPlacement&) {
  // Each request is answered once; later interstitials must not revive the runner again.
  platform::Ads::Get().interstitialCompleted.Unsubscribe(this, &ContinueLevel::AdComplete);
  Revive();
}

void ContinueLevel::Revive() {
  if (UIManager* manager = UIManager::Instance()) manager->ClosePopup(&GetEntity());
  Health* runner = health.Get();
  if (!runner) throw engine::InvalidOperationError("No runner health to revive");
  runner->SetHealth(REVIVED_HEALTH, -1);  // a negative shield count leaves the shields alone
  runner->SetInvincible(invincibleTimer, true);
  TimeController::ResumeGame();
}

}  // namespace game
