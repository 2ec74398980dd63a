#pragma once

#include <vector>

#include "core/singleton.h"
#include "core/style.h"

namespace engine {
struct EntityTemplate;
}

namespace game {

struct BlockerInfo;
struct StyleData;

// Learns the level's style from the track driver, places its scenery once and hands out obstacle
// models of that style.
class StyleManager : public Singleton<StyleManager> {
 public:
  // Designer-set: every style description.
  std::vector<const StyleData*> styleDataList;
  // Designer-set: how far either side of the track's axis the run's camera, riding just behind
  // and above the runner, passes scenery close enough to draw it over the overlay's corners.
  // Standing scenery reaching into that band is moved out sideways to its edge; flat scenery
  // (the ground) stays. 0 moves nothing.
  float clearBand = 32;

  // The first description of the style, or none.
  const StyleData* GetByStyle(Style style) const;
  // None until a style has been received. Weights of 0 or less are never drawn; when none is
  // drawn it warns "No obstacle found" and gives the first drawable model, failing with
  // ArgumentOutOfRangeError when there is none.
  const engine::EntityTemplate* GetRandomObstacle() const;
  // Every model of the active style in order, weight 0 included; none for a model without one.
  std::vector<const BlockerInfo*> GetBlockers() const;

  const StyleData* GetStyleData() const { return styleData; }
  Style GetActiveStyle() const { return activeStyle; }
  bool IsActive() const { return active; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void LevelController_OnStyleChanged(Style style);
  void ClearBand(engine::Entity& scenery) const;
  const StyleData& ActiveStyleData() const;

  // The scenery's description, drawn among those of the style.
  const StyleData* styleData = nullptr;
  Style activeStyle = Style::JUNGLE;
  bool active = false;
};

}  // namespace game
