#pragma once

#include <cstdint>
#include <optional>

#include "engine/runtime_module.h"
#include "platform/ads.h"

namespace engine {
class Runtime;
}

namespace platform {

// Our own stand-in for an ad network: ads become ready some time after a load, play for a while
// and end as completed or skipped. What happens is set through the fields below, so tests and the
// headless driver decide every outcome. It steps at FrameStage::Input; a windowed front end draws
// the showing ad from ShowingFormat() and SecondsLeft() and ends it with Skip() or Finish().
class SimulatedAds : public engine::RuntimeModule, public Ads {
 public:
  // A wait counted in frames or in real seconds, or one that never ends.
  struct Delay {
    enum class Unit : uint8_t { Frames, Seconds, Never };
    Unit unit = Unit::Seconds;
    double amount = 0;

    static Delay Frames(int frames) { return {Unit::Frames, static_cast<double>(frames)}; }
    static Delay Seconds(double seconds) { return {Unit::Seconds, seconds}; }
    static Delay Never() { return {Unit::Never, 0}; }
  };

  // How a rewarded ad that runs out its length ends.
  enum class RewardedEnding : uint8_t { Completed, Skipped };

  explicit SimulatedAds(engine::Runtime& runtime);
  // The current runtime's service, created on first use.
  static SimulatedAds& Get();

  // From a load request until the ad is ready.
  Delay readyAfter = Delay::Seconds(1);
  // How long a shown ad plays before it ends by itself; Never leaves it to Skip() or Finish().
  Delay showLength = Delay::Seconds(3);
  RewardedEnding rewardedEnding = RewardedEnding::Completed;

  void InitialiseRuntime() override;
  bool IsClientInitialised() const override { return clientInitialised_; }
  void InitialiseClient() override;
  void SetAutoLoading(AutoLoadingMode mode) override;
  AutoLoadingMode GetAutoLoading() const { return autoLoading_; }

  // A load while one is pending or an ad is ready changes nothing.
  void LoadInterstitial() override;
  void LoadRewarded() override;
  bool IsInterstitialReady() const override;
  bool IsRewardedReady() const override;
  // Shows the ready ad of the kind; does nothing when none is ready or another ad is showing.
  void ShowInterstitial() override;
  void ShowRewarded() override;
  bool IsShowing() const override { return ShowingFormat().has_value(); }

  // The ad over the game, if any, and its real seconds left (0 for a length counted in frames,
  // infinity for one that never ends by itself).
  std::optional<AdFormat> ShowingFormat() const;
  double SecondsLeft() const;
  // The player closes the showing ad early: a rewarded ad is skipped; closing an interstitial is
  // its ordinary end, so it counts as completed.
  void Skip();
  // The showing ad plays to its end.
  void Finish();

  bool IsRuntimeInitialised() const { return runtimeInitialised_; }
  int ShownCount(AdFormat format) const { return shown_[Slot(format)]; }
  // Loads asked for by the game, not those of auto-loading.
  int LoadRequestCount(AdFormat format) const { return loadRequests_[Slot(format)]; }

  void OnFrameStage(engine::FrameStage stage) override;

 private:
  enum class SlotState : uint8_t { Empty, Loading, Ready };
  struct AdSlot {
    SlotState state = SlotState::Empty;
    uint64_t sinceFrame = 0;
    double sinceSeconds = 0;
  };

  static int Slot(AdFormat format) { return format == AdFormat::Interstitial ? 0 : 1; }
  bool Elapsed(const Delay& delay, uint64_t sinceFrame, double sinceSeconds) const;
  void Load(AdFormat format);
  void StartLoading(AdFormat format);
  void Show(AdFormat format);
  void End(bool completed);
  void AutoLoad();

  engine::Runtime& runtime_;
  AdSlot slots_[2];
  bool runtimeInitialised_ = false;
  bool clientInitialised_ = false;
  AutoLoadingMode autoLoading_ = AutoLoadingMode::Off;
  bool showing_ = false;
  AdFormat showingFormat_ = AdFormat::Interstitial;
  uint64_t showSinceFrame_ = 0;
  double showSinceSeconds_ = 0;
  int shown_[2] = {0, 0};
  int loadRequests_[2] = {0, 0};
};

}  // namespace platform
