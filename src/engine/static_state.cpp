/*
 * Keeps one process-wide list of reset callbacks and runs them in registration order.
 */
#include "engine/static_state.h"

#include <vector>

namespace engine {
namespace {

std::vector<std::function<void()>>& Resets() {
  // Built on first use, so statics in other source files can register during their own
  // initialisation.
  static std::vector<std::function<void()>> resets;
  return resets;
}

}  // namespace

void StaticState::Register(std::function<void()> reset) {
  Resets().push_back(std::move(reset));
}

void StaticState::ResetAll() {
  for (auto& reset : Resets()) reset();
}

}  // namespace engine
