#pragma once

#include <stdexcept>
#include <string>

namespace game {

// A stored record holds a value its type cannot take (beyond what JSON decoding itself checks).
class RecordError : public std::runtime_error {
 public:
  explicit RecordError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace game
