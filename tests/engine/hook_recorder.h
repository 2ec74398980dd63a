/*
 * Turns each hook call into one line of a journal shared by several components, so that a test can
 * compare the order of calls across them as a single list.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/entity.h"

namespace engine::testing {

// Appends "<label>.<hook>" to a shared journal for every hook the runtime calls.
class HookRecorder : public Component {
 public:
  // The journal is kept by reference and must outlive the component, whose disable and destroy
  // hooks can still write during teardown.
  HookRecorder(std::vector<std::string>& journal, std::string label)
      : journal_(journal), label_(std::move(label)) {}

  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnDisable() override { Note("disable"); }
  void OnFirstFrame() override { Note("first"); }
  void OnFrame() override { Note("frame"); }
  void OnPhysicsTick() override { Note("physics"); }
  void OnLateFrame() override { Note("late"); }
  void OnDestroy() override { Note("destroy"); }
  void OnFocus(bool focused) override { Note(focused ? "focus" : "blur"); }

 private:
  void Note(const char* hook) { journal_.push_back(label_ + "." + hook); }
  std::vector<std::string>& journal_;
  std::string label_;
};

}  // namespace engine::testing
