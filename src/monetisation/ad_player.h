#pragma once

#include <functional>

#include "core/singleton.h"
#include "engine/event.h"
#include "engine/task.h"
#include "platform/ads.h"

namespace game {

// The game's one way to ask for ads. A rewarded ad calls its asker back at most once, on
// completion or on skip; interstitials are shown when asked, with no callback.
class AdPlayer : public Singleton<AdPlayer> {
 public:
  using Callback = std::function<void()>;

  void OnEnable() override;
  void OnDisable() override;
  void OnFirstFrame() override;
  void OnDestroy() override;

  // Initialises the service, then loads one ad of each kind.
  void LoadAds();
  // Loads, waits for and shows a rewarded ad. Either callback may be empty. Neither is called once
  // `asker` is destroyed; a later call replaces both, and the earlier asker is never called back.
  void PlayRewarded(const engine::Object* asker, Callback newOnComplete, Callback newOnFail = {});
  // Loads, waits for and shows an interstitial.
  void PlayInterstitial();
  void Init();
  // Drops the current asker's callbacks from both rewarded events; subscribed before any asker, so
  // the raise that calls one of them has already removed both.
  void RemoveRefs(platform::AdNetwork network, const platform::AdPlacement& placement);

 private:
  engine::Task InitTask();
  engine::Task LoadTask();
  engine::Task RewardedTask(const engine::Object* asker, Callback newOnComplete,
                            Callback newOnFail);
  engine::Task InterstitialTask();

  engine::SubscriptionId onComplete;
  engine::SubscriptionId onFailure;
  engine::TaskHandle playAd;
};

}  // namespace game
