#pragma once

#include <array>
#include <string_view>

namespace game {

enum class Difficulty { EASY = 0, NORMAL = 1, HARD = 2 };

inline constexpr int DIFFICULTY_COUNT = 3;
// The names designers write, in value order.
inline constexpr std::array<std::string_view, DIFFICULTY_COUNT> DIFFICULTY_NAMES = {
    "EASY", "NORMAL", "HARD"};

}  // namespace game
