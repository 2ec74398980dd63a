/*
 * Animates a slot's scale when it appears and its icon's scale when it is uncovered. Designed
 * scales and the amount format are captured on creation, and both animations multiply those scales
 * by ScaleIn on unscaled time. Disabling stops the tasks and restores the scales.
 */
#include "progression/box_slot_reveal.h"

#include <algorithm>

#include "engine/entity.h"
#include "engine/image.h"
#include "engine/runtime.h"
#include "engine/text.h"
#include "progression/box_opener_button.h"
#include "progression/designer_format.h"

namespace game {

float BoxSlotReveal::ScaleIn(float since, float seconds) {
  if (since <= 0) return 0;
  if (seconds <= 0 || since >= seconds) return 1;
  const float c1 = 1.70158f, c3 = c1 + 1;
  // u runs from -1 to 0. At the start 1 - c3 + c1 gives 0; halfway, u = -0.5 gives about 1.09, the
  // overshoot that then settles to 1.
  const float u = since / seconds - 1;
  return 1 + c3 * u * u * u + c1 * u * u;
}

void BoxSlotReveal::OnCreate() {
  slot = GetComponent<BoxOpenerButton>();
  restScale = GetTransform().LocalScale();
  if (BoxOpenerButton* owner = slot.Get()) {
    if (const engine::Image* icon = owner->icon.Get()) {
      iconRestScale = icon->GetTransform().LocalScale();
    }
    // Must be captured before OnEnable clears the label, or the format would be lost.
    if (const engine::Text* amount = owner->itemText.Get()) amountFormat = amount->text;
  }
}

void BoxSlotReveal::OnEnable() {
  BoxOpenerButton::OnBoxOpened.Subscribe(this, &BoxSlotReveal::BoxOpenerButton_OnBoxOpened);
  // The amount shows with the reward, never through the cover.
  if (BoxOpenerButton* owner = slot.Get()) {
    if (engine::Text* amount = owner->itemText.Get()) amount->text.clear();
  }
  SetIconScale(1);
  co_PopIn = StartTask(CO_PopIn());
}

void BoxSlotReveal::OnDisable() {
  BoxOpenerButton::OnBoxOpened.Unsubscribe(this, &BoxSlotReveal::BoxOpenerButton_OnBoxOpened);
  StopTask(co_PopIn);
  StopTask(co_Reveal);
  // A task stopped midway leaves a partial scale behind, so the resting size is put back.
  GetTransform().SetLocalScale(restScale);
  SetIconScale(1);
}

engine::Task BoxSlotReveal::CO_PopIn() {
  const engine::Time& time = GetRuntime().time;
  // With the default delays, order 2 starts 0.08 + 2 * 0.12 = 0.32 seconds in.
  const double start = time.unscaledTime + firstDelay + popInDelay * static_cast<float>(order);
  for (;;) {
    const float scale = ScaleIn(static_cast<float>(time.unscaledTime - start), popInSeconds);
    // Set before the exit test, so the last pass lands on exactly the resting scale.
    GetTransform().SetLocalScale(restScale * scale);
    if (time.unscaledTime - start >= popInSeconds) break;
    co_await engine::NextFrame();
  }
}

engine::Task BoxSlotReveal::CO_Reveal() {
  const engine::Time& time = GetRuntime().time;
  const double start = time.unscaledTime;
  for (;;) {
    // Starts a frame in, so the reward is first seen small where the cover was.
    co_await engine::NextFrame();
    const float since = static_cast<float>(time.unscaledTime - start);
    SetIconScale(ScaleIn(since, revealSeconds));
    if (since >= revealSeconds) break;
  }
}

void BoxSlotReveal::BoxOpenerButton_OnBoxOpened(BoxOpenerButton& opened, const LootChance& entry) {
  if (&opened != slot.Get()) return;
  if (engine::Text* amount = opened.itemText.Get(); amount && !amountFormat.empty()) {
    amount->text = FormatDesigner(amountFormat, entry.amount);
  }
  SetIconScale(0);
  // Stops an earlier reveal, so two tasks never drive the same icon.
  StopTask(co_Reveal);
  co_Reveal = StartTask(CO_Reveal());
}

void BoxSlotReveal::SetIconScale(float scale) {
  BoxOpenerButton* owner = slot.Get();
  engine::Image* icon = owner ? owner->icon.Get() : nullptr;
  if (icon) icon->GetTransform().SetLocalScale(iconRestScale * scale);
}

}  // namespace game
