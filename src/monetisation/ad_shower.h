#pragma once

#include "engine/component.h"
#include "engine/task.h"
#include "platform/ads.h"

namespace game {

// Shows an interstitial at once or as soon as one is ready (continuing a lost run by ad), and
// thanks the player with a notification when an interstitial has been watched.
class AdShower : public engine::Component {
 public:
  static constexpr float RECHECK_SECONDS = 0.02f;

  void OnEnable() override;
  void OnDisable() override;

  void ShowAd();

 private:
  void Ads_OnInterstitialCompleted(platform::AdNetwork network,
                                   const platform::AdPlacement& placement);
  engine::Task CO_ShowAd();

  engine::TaskHandle co_ShowAd;
};

}  // namespace game
