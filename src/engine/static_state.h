#pragma once

#include <functional>

namespace engine {

// Process-wide game state (static events, clock flags) registers how to return to its initial
// value here. Every new Runtime resets all of it, so a fresh Runtime behaves as a fresh process.
class StaticState {
 public:
  static void Register(std::function<void()> reset);
  static void ResetAll();
};

// Declared beside a static to register its reset during static initialisation.
struct ResetWithRuntime {
  explicit ResetWithRuntime(std::function<void()> reset) {
    StaticState::Register(std::move(reset));
  }
};

}  // namespace engine
