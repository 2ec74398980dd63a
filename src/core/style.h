#pragma once

#include <array>
#include <string_view>

namespace game {

// The fifteen level styles; the values are stored in save files and must not change.
enum class Style {
  JUNGLE = 0,
  TEMPLE = 1,
  VOLCANO = 2,
  STONE = 3,
  GRASS = 4,
  WOODEN = 5,
  TEMPGRASS = 6,
  TEMPSTONE = 7,
  TEMPWOOD = 8,
  GRASSSTONE = 9,
  GRASSWOOD = 10,
  WOODENSTONE = 11,
  VOLWOODEN = 12,
  VOLSTONE = 13,
  VOLGRASS = 14,
};

inline constexpr int STYLE_COUNT = 15;
// The names designers write, in value order.
inline constexpr std::array<std::string_view, STYLE_COUNT> STYLE_NAMES = {
    "JUNGLE",    "TEMPLE",      "VOLCANO",   "STONE",    "GRASS",
    "WOODEN",    "TEMPGRASS",   "TEMPSTONE", "TEMPWOOD", "GRASSSTONE",
    "GRASSWOOD", "WOODENSTONE", "VOLWOODEN", "VOLSTONE", "VOLGRASS"};

}  // namespace game
