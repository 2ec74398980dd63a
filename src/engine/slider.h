#pragma once

#include "engine/component.h"
#include "engine/content_event.h"

namespace engine {

// A value between minValue and maxValue, set by pressing and dragging along its rectangle from left
// (minValue) to right (maxValue). onValueChanged is raised with each new value.
class Slider : public Component {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  bool interactable = true;
  ContentEvent<float> onValueChanged;

  float Value() const { return Constrain(value_); }
  // Clamps (and rounds, for whole numbers); raises onValueChanged when the value changed.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // Where the value lies between the bounds, 0 to 1.
  float NormalizedValue() const;
  void SetNormalizedValue(float fraction);

  // Enabled, on an active entity, interactable, and every canvas group above allows interaction.
  bool IsInteractable() const;

 private:
  float Constrain(float value) const;
  float value_ = 0;
};

}  // namespace engine
