#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// The failure of a call whose argument is not acceptable.
class ArgumentError : public std::invalid_argument {
 public:
  explicit ArgumentError(const std::string& message) : std::invalid_argument(message) {}
};

// The failure of a call that the object's present state does not allow (a preset or a style that
// the content lacks).
class InvalidOperationError : public std::logic_error {
 public:
  explicit InvalidOperationError(const std::string& message) : std::logic_error(message) {}
};

// The failure of a call whose argument lies outside the range it accepts.
class ArgumentOutOfRangeError : public std::out_of_range {
 public:
  ArgumentOutOfRangeError(std::string parameter, const std::string& message)
      : std::out_of_range(message + " (Parameter '" + parameter + "')"),
        parameter_(std::move(parameter)) {}
  const std::string& Parameter() const { return parameter_; }

 private:
  std::string parameter_;
};

}  // namespace engine
