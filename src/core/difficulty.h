#pragma once

namespace game {

enum class Difficulty { EASY = 0, NORMAL = 1, HARD = 2 };

inline constexpr int DIFFICULTY_COUNT = 3;

}  // namespace game
