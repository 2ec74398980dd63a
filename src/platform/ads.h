#pragma once

#include <cstdint>

#include "engine/event.h"

namespace platform {

// Which network served an ad. Ours is a house network with one placement kind per format.
enum class AdNetwork : uint8_t { HouseInterstitial, HouseRewarded };

enum class AdFormat : uint8_t { Interstitial, Rewarded };

// Where an ad was shown; the events pass it along and no listener of the game reads it.
struct AdPlacement {
  AdFormat format = AdFormat::Interstitial;
};

// How the service keeps ads loaded without being asked.
enum class AutoLoadingMode : uint8_t { Off, DefaultAds };

// The advertising service as the game sees it: full-screen interstitial and rewarded ads that are
// loaded, polled for readiness and shown, and three events that say how a shown ad ended. Every
// call returns at once and reports no failure; a ready query that never turns true keeps its
// poller waiting.
class Ads {
 public:
  using AdEvent = engine::Event<AdNetwork, const AdPlacement&>;

  virtual ~Ads() = default;

  // The current runtime's service.
  static Ads& Get();

  // May be called any number of times; sets the service up once.
  virtual void InitialiseRuntime() = 0;
  virtual bool IsClientInitialised() const = 0;
  virtual void InitialiseClient() = 0;
  virtual void SetAutoLoading(AutoLoadingMode mode) = 0;

  virtual void LoadInterstitial() = 0;
  virtual void LoadRewarded() = 0;
  virtual bool IsInterstitialReady() const = 0;
  virtual bool IsRewardedReady() const = 0;
  virtual void ShowInterstitial() = 0;
  virtual void ShowRewarded() = 0;
  // An ad is over the game; another cannot be shown until it ends.
  virtual bool IsShowing() const = 0;

  // An interstitial was shown to its end.
  AdEvent interstitialCompleted;
  // A rewarded ad was watched to its end.
  AdEvent rewardedCompleted;
  // The player closed a rewarded ad early.
  AdEvent rewardedSkipped;
};

}  // namespace platform
