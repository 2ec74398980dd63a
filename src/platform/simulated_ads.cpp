/*
 * Simulates ad loading and playback with one slot per format, which goes from Empty through
 * Loading to Ready and is emptied again when its ad is shown. Loading and showing only record the
 * frame and time they began; OnFrameStage compares these with the configured delays, so no ad
 * becomes ready unless frames are stepped. At most one ad shows at a time, whatever its format.
 * Skip, Finish and running out of time all go through End, which raises the outcome.
 */
#include "platform/simulated_ads.h"

#include <limits>

#include "engine/runtime.h"

namespace platform {

SimulatedAds::SimulatedAds(engine::Runtime& runtime) : runtime_(runtime) {}

SimulatedAds& SimulatedAds::Get() {
  return engine::Runtime::Current().Module<SimulatedAds>();
}

void SimulatedAds::InitialiseRuntime() {
  runtimeInitialised_ = true;
}

void SimulatedAds::InitialiseClient() {
  clientInitialised_ = true;
}

// Takes effect at once: choosing DefaultAds starts a load in each empty slot, while other modes
// leave running loads alone.
void SimulatedAds::SetAutoLoading(AutoLoadingMode mode) {
  autoLoading_ = mode;
  AutoLoad();
}

void SimulatedAds::LoadInterstitial() {
  Load(AdFormat::Interstitial);
}
void SimulatedAds::LoadRewarded() {
  Load(AdFormat::Rewarded);
}

bool SimulatedAds::IsInterstitialReady() const {
  return slots_[Slot(AdFormat::Interstitial)].state == SlotState::Ready;
}
bool SimulatedAds::IsRewardedReady() const {
  return slots_[Slot(AdFormat::Rewarded)].state == SlotState::Ready;
}

void SimulatedAds::ShowInterstitial() {
  Show(AdFormat::Interstitial);
}
void SimulatedAds::ShowRewarded() {
  Show(AdFormat::Rewarded);
}

std::optional<AdFormat> SimulatedAds::ShowingFormat() const {
  if (!showing_) return std::nullopt;
  return showingFormat_;
}

double SimulatedAds::SecondsLeft() const {
  if (!showing_) return 0;
  switch (showLength.unit) {
    case Delay::Unit::Never:
      return std::numeric_limits<double>::infinity();
    case Delay::Unit::Frames:
      return 0;
    case Delay::Unit::Seconds:
      break;
  }
  // With a length of 3 seconds shown at 10.0, 1.8 is left at 11.2; past 13.0 the result stays 0
  // until an Input stage ends the ad.
  const double left = showLength.amount - (runtime_.time.unscaledTime - showSinceSeconds_);
  return left > 0 ? left : 0;
}

void SimulatedAds::Skip() {
  if (showing_) End(showingFormat_ == AdFormat::Interstitial);
}

void SimulatedAds::Finish() {
  if (showing_) End(true);
}

void SimulatedAds::OnFrameStage(engine::FrameStage stage) {
  if (stage != engine::FrameStage::Input) return;
  for (AdSlot& slot : slots_) {
    if (slot.state == SlotState::Loading && Elapsed(readyAfter, slot.sinceFrame, slot.sinceSeconds))
      slot.state = SlotState::Ready;
  }
  if (showing_ && Elapsed(showLength, showSinceFrame_, showSinceSeconds_))
    End(showingFormat_ == AdFormat::Interstitial || rewardedEnding == RewardedEnding::Completed);
}

bool SimulatedAds::Elapsed(const Delay& delay, uint64_t sinceFrame, double sinceSeconds) const {
  switch (delay.unit) {
    case Delay::Unit::Never:
      return false;
    case Delay::Unit::Frames:
      // With Frames(2), a load begun in frame 10 is ready at the Input stage of frame 12.
      return static_cast<double>(runtime_.time.frameCount - sinceFrame) >= delay.amount;
    case Delay::Unit::Seconds:
      return runtime_.time.unscaledTime - sinceSeconds >= delay.amount;
  }
  return false;
}

void SimulatedAds::Load(AdFormat format) {
  // Counted even when the slot is busy and the request starts nothing.
  ++loadRequests_[Slot(format)];
  StartLoading(format);
}

void SimulatedAds::StartLoading(AdFormat format) {
  AdSlot& slot = slots_[Slot(format)];
  // A repeated request must not restart the wait of a pending load or discard a ready ad.
  if (slot.state != SlotState::Empty) return;
  slot.state = SlotState::Loading;
  slot.sinceFrame = runtime_.time.frameCount;
  slot.sinceSeconds = runtime_.time.unscaledTime;
}

void SimulatedAds::Show(AdFormat format) {
  AdSlot& slot = slots_[Slot(format)];
  if (showing_ || slot.state != SlotState::Ready) return;
  // Emptied before the AutoLoad below, which fills only empty slots, so the next ad can load while
  // this one plays.
  slot.state = SlotState::Empty;
  ++shown_[Slot(format)];
  showing_ = true;
  showingFormat_ = format;
  showSinceFrame_ = runtime_.time.frameCount;
  showSinceSeconds_ = runtime_.time.unscaledTime;
  AutoLoad();
}

void SimulatedAds::End(bool completed) {
  // Cleared before the raise, so a listener may show the next ad at once.
  showing_ = false;
  // Built before the raise, because a listener that shows another ad overwrites showingFormat_.
  const AdPlacement placement{showingFormat_};
  if (showingFormat_ == AdFormat::Interstitial) {
    if (completed) interstitialCompleted.Raise(AdNetwork::HouseInterstitial, placement);
  } else if (completed) {
    rewardedCompleted.Raise(AdNetwork::HouseRewarded, placement);
  } else {
    rewardedSkipped.Raise(AdNetwork::HouseRewarded, placement);
  }
}

void SimulatedAds::AutoLoad() {
  if (autoLoading_ != AutoLoadingMode::DefaultAds) return;
  for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
    StartLoading(format);
  }
}

}  // namespace platform
