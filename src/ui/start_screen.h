#pragma once

#include <string_view>

#include "engine/component.h"

namespace game {

// The start screen's play action, bound in the content: straight to the island.
class StartScreen : public engine::Component {
 public:
  static constexpr std::string_view ISLAND_SCENE = "IslandLevel";

  void PlayGame();
};

}  // namespace game
