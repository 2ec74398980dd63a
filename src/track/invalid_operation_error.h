#pragma once

#include <stdexcept>
#include <string>

namespace game {

// The failure of a call that the object's present state does not allow (a preset or a style that
// the content lacks).
class InvalidOperationError : public std::logic_error {
 public:
  explicit InvalidOperationError(const std::string& message) : std::logic_error(message) {}
};

}  // namespace game
