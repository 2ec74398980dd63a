/*
 * The states of a world interactable, numbered as its save record stores them.
 */
#pragma once

namespace game {

enum class InteractableState { NOT_USED = 0, USED = 1, NOT_AVAILABLE = 2, AVAILABLE = 3 };

// Given to ReadEnum when a record is loaded, so it has to grow with the enum.
inline constexpr int INTERACTABLE_STATE_COUNT = 4;

}  // namespace game
