#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// A save store could not read or write. Whatever was stored before the failing call is intact.
class SaveError : public std::runtime_error {
 public:
  explicit SaveError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace platform
