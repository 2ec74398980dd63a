#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"

namespace engine {

// An animation controller's parameters. The front end plays the animation from them while the
// component is enabled; disabling it freezes the character.
class Animator : public Component {
 public:
  void SetFloat(std::string_view name, float value) { Find(name).number = value; }
  float GetFloat(std::string_view name) const { return Peek(name).number; }
  void SetBool(std::string_view name, bool value) { Find(name).flag = value; }
  bool GetBool(std::string_view name) const { return Peek(name).flag; }
  void SetTrigger(std::string_view name) { Find(name).trigger = true; }
  void ResetTrigger(std::string_view name) { Find(name).trigger = false; }
  // Whether the trigger was set; reading it clears it, as playing its animation would.
  bool ConsumeTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const { return Peek(name).trigger; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderRegistry;
  int registryIndex_ = -1;

  struct Parameter {
    std::string name;
    float number = 0;
    bool flag = false;
    bool trigger = false;
  };
  Parameter& Find(std::string_view name);
  const Parameter& Peek(std::string_view name) const;

  std::vector<Parameter> parameters_;  // a handful: a linear search beats hashing
};

}  // namespace engine
