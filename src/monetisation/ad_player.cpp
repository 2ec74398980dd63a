/*
 * Sends ad requests to the shared ad service as tasks that wait until an ad can be shown. Public
 * requests start InitTask first, and the loading and showing tasks then wait on the service's
 * state. A rewarded request keeps its task in playAd and its two subscriptions in onComplete and
 * onFailure, so a newer request can replace all three.
 */
#include "monetisation/ad_player.h"

#include <utility>

#include "engine/log.h"

namespace game {

namespace {

using platform::AdNetwork;
using platform::AdPlacement;
using platform::Ads;

engine::SubscriptionId SubscribeAsker(Ads::AdEvent& event, const engine::Object* asker,
                                      AdPlayer::Callback callback) {
  // An empty callback subscribes nothing and gives a default id.
  if (!callback) return {};
  // The asker owns the subscription, which ties the callback to its lifetime; the network and
  // placement are dropped because callbacks take no arguments.
  return event.Subscribe(asker,
                         [call = std::move(callback)](AdNetwork, const AdPlacement&) { call(); });
}

}  // namespace

void AdPlayer::OnEnable() {
  Singleton<AdPlayer>::OnEnable();
  StartTask(InitTask());
  Ads& ads = Ads::Get();
  ads.rewardedCompleted.Subscribe(this, &AdPlayer::RemoveRefs);
  ads.rewardedSkipped.Subscribe(this, &AdPlayer::RemoveRefs);
}

void AdPlayer::OnDisable() {
  Singleton<AdPlayer>::OnDisable();
  Ads& ads = Ads::Get();
  ads.rewardedCompleted.Unsubscribe(this, &AdPlayer::RemoveRefs);
  ads.rewardedSkipped.Unsubscribe(this, &AdPlayer::RemoveRefs);
}

void AdPlayer::OnFirstFrame() {
  StartTask(InitTask());
  Ads::Get().SetAutoLoading(platform::AutoLoadingMode::DefaultAds);
}

void AdPlayer::OnDestroy() {
  // A task that waited in vain ends with us, and so does its asker's claim to a callback.
  RemoveRefs(AdNetwork::HouseRewarded, AdPlacement{platform::AdFormat::Rewarded});
}

void AdPlayer::LoadAds() {
  StartTask(InitTask());
  StartTask(LoadTask());
}

void AdPlayer::PlayRewarded(const engine::Object* asker, Callback newOnComplete,
                            Callback newOnFail) {
  StartTask(InitTask());
  // Two requests made before an ad is ready would otherwise both be waiting and each show one.
  // Stopping the first leaves a single ad, for the latest asker.
  if (playAd.IsRunning()) StopTask(playAd);
  playAd = StartTask(RewardedTask(asker, std::move(newOnComplete), std::move(newOnFail)));
}

void AdPlayer::PlayInterstitial() {
  StartTask(InitTask());
  // No handle is kept here, so a later interstitial request does not replace an earlier one.
  StartTask(InterstitialTask());
}

void AdPlayer::Init() {
  StartTask(InitTask());
}

// Both arguments are ignored; they only match the event's signature, which lets OnDestroy pass
// placeholder values.
void AdPlayer::RemoveRefs(AdNetwork, const AdPlacement&) {
  Ads& ads = Ads::Get();
  ads.rewardedCompleted.Unsubscribe(onComplete);
  ads.rewardedSkipped.Unsubscribe(onFailure);
}

engine::Task AdPlayer::InitTask() {
  Ads& ads = Ads::Get();
  ads.InitialiseRuntime();
  // InitTask runs many times, from enabling, the first frame and each request, so the client is
  // initialised only while it is not yet ready.
  if (!ads.IsClientInitialised()) ads.InitialiseClient();
  co_await engine::NextFrame();
}

engine::Task AdPlayer::LoadTask() {
  Ads& ads = Ads::Get();
  // LoadAds starts this task without waiting for InitTask to finish, so the wait for the client is
  // here.
  co_await engine::WaitUntil([&ads] { return ads.IsClientInitialised(); });
  engine::Log::Debug("Loading ads");
  ads.LoadRewarded();
  ads.LoadInterstitial();
}

engine::Task AdPlayer::RewardedTask(const engine::Object* asker, Callback newOnComplete,
                                    Callback newOnFail) {
  Ads& ads = Ads::Get();
  ads.LoadRewarded();
  // The old id goes first: overwriting it would lose the only way to remove the earlier asker's
  // callback, which would then be called for this ad.
  ads.rewardedCompleted.Unsubscribe(onComplete);
  onComplete = SubscribeAsker(ads.rewardedCompleted, asker, std::move(newOnComplete));
  ads.rewardedSkipped.Unsubscribe(onFailure);
  onFailure = SubscribeAsker(ads.rewardedSkipped, asker, std::move(newOnFail));
  // An ad still showing (the island's interstitial over a run begun at once) would refuse this
  // one, and the asker would wait for an answer that never comes.
  co_await engine::WaitUntil([&ads] { return ads.IsRewardedReady() && !ads.IsShowing(); });
  ads.ShowRewarded();
}

engine::Task AdPlayer::InterstitialTask() {
  Ads& ads = Ads::Get();
  engine::Log::Debug("Loading interstitial");
  ads.LoadInterstitial();
  co_await engine::WaitUntil([&ads] { return ads.IsInterstitialReady() && !ads.IsShowing(); });
  engine::Log::Debug("Showing interstitial");
  ads.ShowInterstitial();
}

}  // namespace game
