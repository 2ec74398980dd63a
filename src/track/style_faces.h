#pragma once

#include <vector>

#include "core/style.h"

namespace engine {
struct EntityTemplate;
}

namespace game {

// The face decorations of one style.
struct StyleFaces {
  Style style = Style::JUNGLE;
  std::vector<const engine::EntityTemplate*> faces;
};

}  // namespace game
