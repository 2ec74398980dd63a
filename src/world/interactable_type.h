#pragma once

namespace game {

// What a world interactable stands for; only obstacles count towards completing an area.
enum class InteractableType { REWARD = 0, OBSTACLE = 1, ON_UNLOCK = 2 };

inline constexpr int INTERACTABLE_TYPE_COUNT = 3;

}  // namespace game
