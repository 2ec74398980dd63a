#pragma once

#include <cstdint>

namespace game {

// The kinds of notification, each with its own look.
enum class TypeNotification : int32_t {
  INFO = 0,
  SUCCESS = 1,
  WARNING = 2,
  ERROR = 3,
  ALERT = 4,
  HELP = 5
};

}  // namespace game
