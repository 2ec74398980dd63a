#include "content/island_terrain.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "content/island_content.h"
#include "content/shape_piece.h"
#include "engine/entity.h"
#include "engine/mesh_renderer.h"
#include "world/area.h"
#include "world/cloud.h"
#include "world/fog_controller.h"

namespace content {
namespace {

using Tile = IslandContent::Tile;

// A repeatable number in [0, 1) for a cell, so the island looks the same on every visit.
float CellNoise(int x, int y, uint32_t salt) {
  uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^
               salt * 83492791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xffffff) / static_cast<float>(0x1000000);
}

bool IsLand(const IslandContent& island, platform::GridCell cell) {
  return cell.x >= 0 && cell.y >= 0 && cell.x < island.width && cell.y < island.height &&
         island.TileAt(cell) != Tile::Water;
}

float TileHeight(Tile tile, int x, int y) {
  if (tile == Tile::Wall) return 1.6f;
  return 0.5f + 0.05f * static_cast<float>((x + y) % 3);
}

// Thin enough to hide nothing, thick enough that the box's lighting stays well defined.
constexpr float MIN_TILE_THICKNESS = 0.02f;

void BuildTiles(engine::Entity& island, const IslandContent& content) {
  const float size = content.cellSize;
  const float middle = (static_cast<float>(content.width) - 1) * size / 2;
  engine::Entity& tiles = island.CreateChild("Tiles");
  for (int y = 0; y < content.height; ++y) {
    for (int x = 0; x < content.width; ++x) {
      const Tile tile = content.TileAt({x, y});
      if (tile == Tile::Water) continue;
      const float shade = 0.92f + 0.08f * CellNoise(x, y, 1);
      engine::Color color = tile == Tile::Sand   ? engine::Color{0.86f, 0.78f, 0.55f, 1}
                            : tile == Tile::Wall ? engine::Color{0.45f, 0.43f, 0.40f, 1}
                                                 : engine::Color{0.36f, 0.62f, 0.30f, 1};
      color = {color.r * shade, color.g * shade, color.b * shade, 1};
      // A tile with land all round shows only what rises above its lowest neighbour (the eye is
      // always above the land), so it stands from there: its sides are slivers, not walls the
      // renderer has to rasterise and then find hidden. Along the coast it stands from the sea.
      const float top = TileHeight(tile, x, y) - 0.5f;
      float bottom = top - MIN_TILE_THICKNESS;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          // Diagonal ones too: near a corner the eye looks past the two beside it.
          const platform::GridCell next{x + dx, y + dy};
          bottom = std::min(bottom, IsLand(content, next)
                                        ? TileHeight(content.TileAt(next), next.x, next.y) - 0.5f
                                        : -0.5f);
        }
      }
      BuildShape(tiles, "Tile", engine::Mesh::Cube,
                 content.CellCentre({x, y}) + engine::Vec3{0, (top + bottom) / 2, 0},
                 {size, top - bottom, size}, color);
    }
  }
  // The sea's nearest point lies under the eye, so by distance it would come first and be shaded
  // under all the land.
  engine::Entity& sea = BuildShape(island, "Sea", engine::Mesh::Cube, {middle, -0.6f, middle},
                                   {static_cast<float>(content.width) * size * 3, 0.2f,
                                    static_cast<float>(content.height) * size * 3},
                                   {0.13f, 0.42f, 0.62f, 1});
  sea.GetComponent<engine::MeshRenderer>()->background = true;
}

// A pale line along every edge between land of two areas, so where one ends reads at a glance,
// under its fog too.
void BuildBorders(engine::Entity& island, const IslandContent& content) {
  engine::Entity& borders = island.CreateChild("Borders");
  const engine::Color line{0.95f, 0.88f, 0.62f, 1};
  const float size = content.cellSize;
  constexpr float THICKNESS = 0.06f, WIDTH = 0.16f, TOP = 0.13f;
  for (int y = 0; y < content.height; ++y) {
    for (int x = 0; x < content.width; ++x) {
      const platform::GridCell cell{x, y};
      if (!IsLand(content, cell) || content.TileAt(cell) == Tile::Wall) continue;
      const int area = content.AreaAt(cell);
      for (const platform::GridCell next : {platform::GridCell{x + 1, y}, {x, y + 1}}) {
        if (!IsLand(content, next) || content.TileAt(next) == Tile::Wall) continue;
        if (content.AreaAt(next) == area) continue;
        const engine::Vec3 middle =
            (content.CellCentre(cell) + content.CellCentre(next)) * 0.5f + engine::Vec3{0, TOP, 0};
        const bool alongZ = next.x != x;
        BuildShape(
            borders, "Border", engine::Mesh::Cube, middle,
            alongZ ? engine::Vec3{WIDTH, THICKNESS, size} : engine::Vec3{size, THICKNESS, WIDTH},
            line);
      }
    }
  }
}

}  // namespace

void BuildTerrain(engine::Entity& island, const IslandContent& content) {
  BuildTiles(island, content);
  BuildBorders(island, content);
}

void BuildFog(engine::Entity& areaEntity, game::Area& area, int areaIndex,
              const IslandContent& content) {
  if (content.areas[static_cast<size_t>(areaIndex)].state != game::AreaState::LOCKED) return;
  const IslandContent::Fog& fog = content.fog;
  engine::Entity& entity = areaEntity.CreateChild("Fog");
  // The clouds are all there before the fog looks for them.
  entity.SetActive(false);
  const int spacing = fog.spacing;
  for (int y = spacing / 2; y < content.height; y += spacing) {
    for (int x = spacing / 2; x < content.width; x += spacing) {
      if (content.AreaAt({x, y}) != areaIndex) continue;
      const float lift = (CellNoise(x, y, 2) - 0.5f) * 0.8f;
      const float grow = 0.8f + 0.4f * CellNoise(x, y, 3);
      const engine::Vec3 drift{(CellNoise(x, y, 4) - 0.5f) * content.cellSize, 0,
                               (CellNoise(x, y, 5) - 0.5f) * content.cellSize};
      // Each turned its own way, so their facets never line up.
      engine::Entity& cloud = BuildShapePiece(
          entity,
          {engine::Mesh::Puff,
           content.CellCentre({x, y}) + drift + engine::Vec3{0, fog.height + lift, 0},
           {0, 360 * CellNoise(x, y, 6), 0},
           fog.size * grow,
           fog.color},
          "Cloud");
      cloud.AddComponent<game::Cloud>();
    }
  }
  auto& controller = entity.AddComponent<game::FogController>();
  controller.key = "fog";
  controller.area = &area;
  controller.delay = fog.delay;
  entity.SetActive(true);
}

}  // namespace content
