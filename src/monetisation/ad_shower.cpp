/*
 * Shows an interstitial at once when one is ready, and otherwise polls until it can. The
 * completion handler listens to the shared ad service, so it also posts its notification for
 * interstitials shown through AdPlayer.
 */
#include "monetisation/ad_shower.h"

#include "engine/errors.h"
#include "engine/log.h"
#include "ui/notification_handler.h"

namespace game {

void AdShower::OnEnable() {
  Component::OnEnable();
  platform::Ads::Get().interstitialCompleted.Subscribe(this,
                                                       &AdShower::Ads_OnInterstitialCompleted);
}

void AdShower::OnDisable() {
  Component::OnDisable();
  platform::Ads::Get().interstitialCompleted.Unsubscribe(this,
                                                         &AdShower::Ads_OnInterstitialCompleted);
}

void AdShower::ShowAd() {
  platform::Ads& ads = platform::Ads::Get();
  if (ads.IsInterstitialReady()) {
    ads.ShowInterstitial();
    return;
  }
  engine::Log::Warning("Advertisment not ready");
  // Repeated calls while a poll is running join it: three calls with no ad ready lead to one ad.
  if (!co_ShowAd.IsRunning()) co_ShowAd = StartTask(CO_ShowAd());
}

engine::Task AdShower::CO_ShowAd() {
  platform::Ads& ads = platform::Ads::Get();
  while (true) {
    // The wait comes first because ShowAd has just found no ad ready.
    co_await engine::WaitSeconds(RECHECK_SECONDS);
    if (ads.IsInterstitialReady()) break;
  }
  ads.ShowInterstitial();
  // Drops the finished task's handle so that a later ShowAd can start a new poll.
  co_ShowAd = {};
}

void AdShower::Ads_OnInterstitialCompleted(platform::AdNetwork, const platform::AdPlacement&) {
  NotificationHandler* handler = NotificationHandler::Instance();
  if (!handler) throw engine::InvalidOperationError("No notification handler in the scene");
  handler->ShowNotification(TypeNotification::INFO, "AD", "Nice AD you watched :)");
}

}  // namespace game
