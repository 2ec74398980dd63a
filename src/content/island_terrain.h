#pragma once

namespace engine {
class Entity;
}
namespace game {
class Area;
}

namespace content {

struct IslandContent;

// The island's ground as blocks a little apart in height and shade, in a sea, with the borders
// between areas drawn on it.
void BuildTerrain(engine::Entity& island, const IslandContent& content);
// The clouds over one area, under a fog that lifts when the area unlocks. Nothing for an area
// that starts unlocked.
void BuildFog(engine::Entity& areaEntity, game::Area& area, int areaIndex,
              const IslandContent& content);

}  // namespace content
