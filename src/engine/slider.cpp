/*
 * Keeps a number between two bounds and converts it to and from a 0 to 1 fraction. Reads and
 * writes both pass through Constrain, so bounds changed after a write already apply to the next
 * read.
 */
#include "engine/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas_group.h"

namespace engine {

float Slider::Constrain(float value) const {
  // std::clamp needs low <= high, so reversed bounds are sorted first.
  float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
  value = std::clamp(value, low, high);
  return wholeNumbers ? std::round(value) : value;
}

void Slider::SetValue(float value) {
  float constrained = Constrain(value);
  if (constrained == Value()) return;
  value_ = constrained;
  onValueChanged.Invoke(constrained);
}

void Slider::SetValueWithoutNotify(float value) {
  value_ = Constrain(value);
}

float Slider::NormalizedValue() const {
  float range = maxValue - minValue;
  // Reversed bounds work too: from 10 to 0, a value of 7.5 gives -2.5 / -10 = 0.25.
  return range == 0 ? 0 : (Value() - minValue) / range;
}

void Slider::SetNormalizedValue(float fraction) {
  SetValue(minValue + std::clamp(fraction, 0.f, 1.f) * (maxValue - minValue));
}

bool Slider::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(GetEntity());
}

}  // namespace engine
