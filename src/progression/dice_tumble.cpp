#include "progression/dice_tumble.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/entity.h"
#include "engine/image.h"
#include "engine/runtime.h"

namespace game {
namespace {

// Frame `index` of a list made of `before`, the upright face, then `after`.
std::string_view Frame(const std::vector<std::string>& before,
                       const std::vector<std::string>& after, size_t index) {
  if (index < before.size()) return before[index];
  if (index == before.size()) return {};
  return after[std::min(index - before.size() - 1, after.size() - 1)];
}

size_t FrameAt(float fraction, size_t frames) {
  return std::min(static_cast<size_t>(fraction * static_cast<float>(frames)), frames - 1);
}

}  // namespace

DiceTumble::Pose DiceTumble::Rolling(int facesShown, float sinceFace, float interval,
                                     int rolls) const {
  Pose pose;
  if (rolls <= 0) return pose;
  const float along = interval > 0 ? std::clamp(sinceFace / interval, 0.f, 1.f) : 1.f;
  // The face on display before the first new one is already upright; it only turns away.
  static const std::vector<std::string> none;
  const std::vector<std::string>& before = facesShown == 0 ? none : comingUp;
  pose.turn = Frame(before, goingOver, FrameAt(along, before.size() + 1 + goingOver.size()));
  // Hops land on the last face, each lower than the one before.
  const float progress = std::clamp((static_cast<float>(facesShown) + along) / rolls, 0.f, 1.f);
  const int hops = std::max(1, (rolls + 1) / 2);
  const float wave = std::abs(std::sin(std::numbers::pi_v<float> * hops * progress));
  pose.lift = hopHeight * (1 - 0.5f * progress) * wave;
  pose.scale = 1 + 0.08f * wave;
  return pose;
}

DiceTumble::Pose DiceTumble::Settling(float sinceStop) const {
  Pose pose;
  const float along = settleSeconds > 0 ? std::clamp(sinceStop / settleSeconds, 0.f, 1.f) : 1.f;
  pose.turn = Frame(comingUp, {}, FrameAt(along, comingUp.size() + 1));
  // A squash as it lands, a little rebound, then still.
  pose.scale = 1 - 0.1f * std::sin(2 * std::numbers::pi_v<float> * along) * (1 - along);
  return pose;
}

void DiceTumble::OnCreate() {
  if (!die) die = GetComponent<DiceRollUI>();
  rect = GetComponent<engine::RectTransform>();
  if (rect) restPosition = rect->anchoredPosition;
  restScale = GetTransform().LocalScale();
  if (shadow) shadowRestScale = shadow->GetTransform().LocalScale();
}

void DiceTumble::OnEnable() {
  if (DiceRollUI* rolling = die.Get()) {
    rolling->OnStartRoll.Subscribe(this, &DiceTumble::DiceRollUI_OnStartRoll);
  }
}

// A tumble cut short, as by closing the popup, leaves the die upright where it belongs.
void DiceTumble::OnDisable() {
  if (DiceRollUI* rolling = die.Get()) {
    rolling->OnStartRoll.Unsubscribe(this, &DiceTumble::DiceRollUI_OnStartRoll);
  }
  StopTask(co_Tumble);
  Rest();
}

void DiceTumble::DiceRollUI_OnStartRoll() {
  StopTask(co_Tumble);
  co_Tumble = StartTask(CO_Tumble());
}

engine::Task DiceTumble::CO_Tumble() {
  const engine::Time& time = GetRuntime().time;
  double faceAt = time.time;
  int seen = 0;
  for (;;) {
    const DiceRollUI* rolling = die.Get();
    if (!rolling || !rolling->IsRolling()) break;
    if (rolling->FacesShown() != seen) {
      seen = rolling->FacesShown();
      faceAt = time.time;
    }
    Show(Rolling(seen, static_cast<float>(time.time - faceAt), rolling->timeBetweenRolls,
                 rolling->rolls));
    co_await engine::NextFrame();
  }
  // A roll of no faces showed nothing new, so there is nothing to settle.
  if (const DiceRollUI* rolled = die.Get(); rolled && rolled->FacesShown() > 0) {
    const double stoppedAt = time.time;
    for (float since = 0; since < settleSeconds;
         since = static_cast<float>(time.time - stoppedAt)) {
      Show(Settling(since));
      co_await engine::NextFrame();
    }
  }
  Rest();
}

void DiceTumble::Show(const Pose& pose) {
  if (engine::RectTransform* place = rect.Get()) {
    place->anchoredPosition = restPosition + engine::Vec2{0, pose.lift};
  }
  GetTransform().SetLocalScale(restScale * pose.scale);
  if (engine::RectTransform* under = shadow.Get()) {
    const float height = hopHeight > 0 ? std::clamp(pose.lift / hopHeight, 0.f, 1.f) : 0.f;
    under->GetTransform().SetLocalScale(shadowRestScale * (1 - 0.4f * height));
  }
  const DiceRollUI* rolling = die.Get();
  engine::Image* picture = rolling ? rolling->image.Get() : nullptr;
  const std::string* face = rolling ? rolling->FaceSprite(rolling->Shown()) : nullptr;
  if (!picture || !face) return;
  // Assigned in place: names this short never reach the allocator.
  if (picture->sprite.size() != face->size() + pose.turn.size() ||
      !picture->sprite.starts_with(*face) || !picture->sprite.ends_with(pose.turn)) {
    picture->sprite.assign(*face).append(pose.turn);
  }
}

void DiceTumble::Rest() {
  Show(Pose{});
}

}  // namespace game
