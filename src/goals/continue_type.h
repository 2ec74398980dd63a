#pragma once

namespace game {

// How a lost run was continued.
enum class ContinueType { COIN = 0, AD = 1 };

}  // namespace game
