#pragma once

namespace game {

class GameStartPopup;

// The run's start popup while it is open, or none: what a player (or the headless driver playing
// for one) presses play on.
GameStartPopup* OpenStartPopup();

}  // namespace game
