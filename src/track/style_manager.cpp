/*
 * Listens for the level's style, remembers it and draws one of its descriptions; the first such
 * event also places that description's scenery and clears the band along the track. Obstacle
 * requests go another way: they look up the first listed description of the remembered style, so
 * scenery and obstacle models can come from different descriptions. Obstacles get a model only if
 * they are created after the first style event.
 */
#include "track/style_manager.h"

#include <cmath>
#include <string>

#include "core/extension_methods.h"
#include "engine/entity.h"
#include "engine/errors.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "track/level_controller.h"
#include "track/style_data.h"

namespace game {

void StyleManager::OnEnable() {
  LevelController::OnStyleChanged.Subscribe(this, &StyleManager::LevelController_OnStyleChanged);
}

void StyleManager::OnDisable() {
  LevelController::OnStyleChanged.Unsubscribe(this, &StyleManager::LevelController_OnStyleChanged);
}

void StyleManager::LevelController_OnStyleChanged(Style style) {
  activeStyle = style;
  std::vector<const StyleData*> ofStyle;
  for (const StyleData* data : styleDataList) {
    if (data->style == style) ofStyle.push_back(data);
  }
  styleData = ExtensionMethods::Random(ofStyle);
  // The flag is still false only during the first event. A later one changes the style and the
  // drawn description but leaves the scenery already standing.
  if (!active && styleData->spawnPrefab)
    ClearBand(GetRuntime().Instantiate(*styleData->spawnPrefab));
  active = true;
}

// Works on the scenery's direct children in its local space and changes only their x. With a band
// of 32, an unturned piece 20 wide at x = 25 has its near side at 15, so it moves to 42, where
// that side touches 32; at x = -25 it would go to -42.
void StyleManager::ClearBand(engine::Entity& scenery) const {
  if (clearBand <= 0) return;
  for (int i = 0; i < scenery.ChildCount(); ++i) {
    engine::Transform& piece = scenery.GetChild(i).GetTransform();
    // The shapes span a unit box: turned and scaled, its half extents along the axes.
    const engine::Quat turn = piece.LocalRotation();
    const engine::Vec3 half = piece.LocalScale() * 0.5f;
    const engine::Vec3 spans[] = {turn * engine::Vec3{half.x, 0, 0},
                                  turn * engine::Vec3{0, half.y, 0},
                                  turn * engine::Vec3{0, 0, half.z}};
    float halfWidth = 0, halfHeight = 0;
    // Summing the absolute parts of the three turned half axes gives the reach of the turned box.
    // Half extents of 10 in x and z, turned 45 degrees about the vertical, reach about 14.1
    // sideways.
    for (const engine::Vec3& span : spans) {
      halfWidth += std::abs(span.x);
      halfHeight += std::abs(span.y);
    }
    engine::Vec3 at = piece.LocalPosition();
    // Below the cubes' centres a piece lies under the track, where the camera looks past it.
    if (at.y + halfHeight <= 0) continue;
    const float nearSide = std::abs(at.x) - halfWidth;
    if (nearSide >= clearBand) continue;
    at.x = (at.x < 0 ? -1.f : 1.f) * (clearBand + halfWidth);
    piece.SetLocalPosition(at);
  }
}

const StyleData* StyleManager::GetByStyle(Style style) const {
  for (const StyleData* data : styleDataList) {
    if (data->style == style) return data;
  }
  return nullptr;
}

const StyleData& StyleManager::ActiveStyleData() const {
  const StyleData* data = GetByStyle(activeStyle);
  if (!data) {
    throw engine::InvalidOperationError("No style data for style " +
                                        std::to_string(static_cast<int>(activeStyle)));
  }
  return *data;
}

const engine::EntityTemplate* StyleManager::GetRandomObstacle() const {
  if (!active) return nullptr;
  const std::vector<ObstacleChance>& entries = ActiveStyleData().obstaclePrefabs;
  float total = 0;
  const ObstacleChance* first = nullptr;
  for (const ObstacleChance& entry : entries) {
    if (entry.chance <= 0) continue;
    total += entry.chance;
    if (!first) first = &entry;
  }
  const float r = engine::Random::Range(0.f, total);
  float sum = 0;
  for (const ObstacleChance& entry : entries) {
    if (entry.chance <= 0) continue;
    sum += entry.chance;
    if (sum >= r) {
      // A winner without a template ends the walk instead of passing its share on to the next
      // entry; the fallback below then answers.
      if (entry.prefab) return entry.prefab;
      break;
    }
  }
  engine::Log::Warning("No obstacle found");
  if (!first) throw engine::ArgumentOutOfRangeError("index", "No obstacle with a weight above 0");
  return first->prefab;
}

std::vector<const BlockerInfo*> StyleManager::GetBlockers() const {
  std::vector<const BlockerInfo*> blockers;
  for (const ObstacleChance& entry : ActiveStyleData().obstaclePrefabs) {
    blockers.push_back(entry.blocker);
  }
  return blockers;
}

}  // namespace game
