/*
 * Checks the sprite book's pictures by name and by their painted pixels. One test gathers the
 * picture names in the content's JSON files and asks the book for each. The others paint pictures
 * onto a SpriteCanvas, bake it and only then read alpha or colour, to compare outlines, count the
 * pips of die faces and probe the coin's middle and corners.
 */
#include "frontend/sprite_book.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "frontend/sprite_canvas.h"

namespace frontend {
namespace {

// The pictures the painter draws itself rather than from the book.
const std::set<std::string> DRAWN_AS_SHAPES = {"panel",  "button", "bar", "loading_background",
                                               "slider", "video"};

void CollectIcons(const nlohmann::json& node, std::set<std::string>& out) {
  if (node.is_object()) {
    for (const auto& [key, value] : node.items()) {
      // An icon or sprite that is not a string is not taken as a name, but the call below still
      // searches inside it.
      if ((key == "icon" || key == "sprite") && value.is_string())
        out.insert(value.get<std::string>());
      if (key == "loadingTips" && value.is_array()) {
        for (const auto& tip : value) out.insert(tip.get<std::string>());
      }
      // Every value is searched, whatever its key, so names are found at any depth. Strings and
      // numbers are neither object nor array and end the recursion.
      CollectIcons(value, out);
    }
  } else if (node.is_array()) {
    for (const auto& item : node) CollectIcons(item, out);
  }
}

TEST(SpriteBookTest, EveryPictureTheContentNamesIsDrawn) {
  std::set<std::string> names = {"score", "tick"};  // named by the scene builders
  for (const auto& file : std::filesystem::directory_iterator(QUARTERTURN_CONTENT_DIR)) {
    if (file.path().extension() != ".json") continue;
    std::ifstream in(file.path());
    CollectIcons(nlohmann::json::parse(in), names);
  }
  // Guards the loop below, which would pass with nearly nothing to check if the content folder
  // gave few names.
  ASSERT_GT(names.size(), 30u);
  for (const std::string& name : names) {
    if (name.empty() || DRAWN_AS_SHAPES.count(name)) continue;
    EXPECT_TRUE(SpriteBook::Has(name)) << "no picture for \"" << name << "\"";
  }
}

// One entry a pixel, row by row, so (x, y) is at y * 64 + x. SharedOutline relies on this order
// and on the size 64.
std::vector<bool> Silhouette(std::string_view name) {
  SpriteCanvas canvas(64);
  SpriteBook::Paint(name, canvas);
  canvas.Bake();
  std::vector<bool> inside;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) inside.push_back(canvas.AlphaAt(x, y) > 0.5f);
  }
  return inside;
}

// The share of a's outline that runs along b's outline, within a pixel: near 1 for one shape
// drawn twice, low for shapes that only touch here and there (a disc in a square touches it at
// four points).
float SharedOutline(const std::vector<bool>& a, const std::vector<bool>& b) {
  // Anything beyond the picture counts as outside, so a shape that runs up to the border has an
  // edge there too.
  auto at = [](const std::vector<bool>& s, int x, int y) {
    return x >= 0 && y >= 0 && x < 64 && y < 64 && s[y * 64 + x];
  };
  auto edge = [&](const std::vector<bool>& s, int x, int y) {
    return at(s, x, y) &&
           (!at(s, x - 1, y) || !at(s, x + 1, y) || !at(s, x, y - 1) || !at(s, x, y + 1));
  };
  int edges = 0, shared = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      if (!edge(a, x, y)) continue;
      ++edges;
      bool near = false;
      // Looks at the 3 x 3 block around the pixel, so outlines one pixel apart, even diagonally,
      // still count as shared. The search stops at the first match.
      for (int dy = -1; dy <= 1 && !near; ++dy) {
        for (int dx = -1; dx <= 1 && !near; ++dx) near = edge(b, x + dx, y + dy);
      }
      shared += near;
    }
  }
  // An empty shape gives 1 rather than a division by zero. Against a painted shape the other
  // direction gives 0, and the mean of 0.5 fails the test's limit, so a blank picture does not
  // pass as different.
  return edges ? static_cast<float>(shared) / edges : 1.f;
}

// A player tells an obstacle from a pickup by its outline, even without its colour: no obstacle's
// outline runs mostly along a pickup's.
TEST(SpriteBookTest, PickupsAndObstaclesDifferInShape) {
  const std::vector<std::string_view> pickups = {"coin",     "heart",    "shield",
                                                 "artifact", "gem_blue", "gem_red"};
  std::vector<std::string_view> obstacles;
  for (std::string_view name : SpriteBook::Names()) {
    // Obstacles are known by these prefixes alone. One with a new prefix is not compared until the
    // prefix is added here.
    for (const char* style : {"jungle_", "temple_", "volcano_", "stone_", "grass_", "wooden_"}) {
      if (name.starts_with(style)) obstacles.push_back(name);
    }
  }
  ASSERT_GE(obstacles.size(), 16u);
  for (std::string_view pickup : pickups) {
    const std::vector<bool> mine = Silhouette(pickup);
    for (std::string_view obstacle : obstacles) {
      const std::vector<bool> theirs = Silhouette(obstacle);
      // The share depends on the direction: a small shape lying along part of a large one may give
      // 0.9 one way and 0.3 the other. Their mean, 0.6, would fail.
      EXPECT_LT((SharedOutline(mine, theirs) + SharedOutline(theirs, mine)) / 2, 0.5f)
          << pickup << " against " << obstacle;
    }
  }
}

// The dark spots inside a picture that its outline does not reach: a die face's pips.
int InnerDarkSpots(std::string_view name) {
  constexpr int N = 96;
  SpriteCanvas canvas(N);
  SpriteBook::Paint(name, canvas);
  canvas.Bake();
  const std::vector<uint8_t>& rgba = canvas.Pixels();
  auto dark = [&](int x, int y) {
    const uint8_t* p = &rgba[static_cast<size_t>(y * N + x) * 4];
    return p[3] > 200 && 0.3f * p[0] + 0.59f * p[1] + 0.11f * p[2] < 128;
  };
  std::vector<int> seen(N * N, 0);
  int spots = 0;
  // Each unseen dark pixel starts a flood fill that marks its whole spot, so a spot is counted
  // once.
  for (int start = 0; start < N * N; ++start) {
    if (seen[start] || !dark(start % N, start / N)) continue;
    bool outline = false;
    std::vector<int> stack = {start};
    seen[start] = 1;
    while (!stack.empty()) {
      const int at = stack.back();
      stack.pop_back();
      const int x = at % N, y = at / N;
      // Only the four straight neighbours are followed, so spots that touch at a corner count as
      // two.
      for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        const int nx = x + dx, ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= N || ny >= N || canvas.AlphaAt(nx, ny) < 0.5f) {
          outline = true;
          // The fill goes on after meeting the outline. Stopping here would leave the rest of the
          // spot unseen, to be taken for a new one later.
          continue;
        }
        if (!seen[ny * N + nx] && dark(nx, ny)) {
          seen[ny * N + nx] = 1;
          stack.push_back(ny * N + nx);
        }
      }
    }
    spots += outline ? 0 : 1;
  }
  return spots;
}

TEST(SpriteBookTest, EveryFrameOfADieFaceShowsItsPips) {
  for (int pips = 1; pips <= 6; ++pips) {
    const std::string face = "die_" + std::to_string(pips);
    for (const std::string& frame : {face, face + "_turn1", face + "_turn2", face + "_turn3"}) {
      ASSERT_TRUE(SpriteBook::Has(frame)) << frame;
      EXPECT_EQ(InnerDarkSpots(frame), pips) << frame;
    }
  }
}

TEST(SpriteBookTest, APictureIsOpaqueInsideAndClearAtItsCorners) {
  SpriteCanvas canvas(64);
  SpriteBook::Paint("coin", canvas);
  canvas.Bake();
  EXPECT_GT(canvas.AlphaAt(32, 32), 0.99f);
  EXPECT_EQ(canvas.AlphaAt(0, 0), 0.f);
  EXPECT_EQ(canvas.AlphaAt(63, 63), 0.f);
}

}  // namespace
}  // namespace frontend
