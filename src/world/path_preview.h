#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "platform/walk_grid.h"

namespace engine {
class Entity;
class RectTransform;
class Text;
}  // namespace engine

namespace platform {
class GridPathFinder;
class GridWalker;
}  // namespace platform

namespace game {

// Shows the player where a walk goes before and while it is made: a footstep on every cell the
// character will enter, and, until the walk is confirmed, its cost in moves over the target. The
// footsteps are pooled children of this entity, grown only when a longer path than ever before
// is shown.
class PathPreview : public engine::Component {
 public:
  engine::Ref<platform::GridPathFinder> pathFinder;
  engine::Ref<platform::GridWalker> walker;
  engine::Ref<engine::RectTransform> costLabel;  // a widget kept over the target
  engine::Ref<engine::Text> costText;            // its designed text is the format: "{0}" the moves
  std::string oneMoveText = "1 move";  // a format says "moves"; one step reads better singular
  // Builds one footstep marker under the given parent; the preview places and shows it.
  std::function<engine::Entity&(engine::Entity& parent)> makeFootstep;
  float footstepHeight = 0.03f;  // above the walk grid's plane

  int ShownFootsteps() const { return shown_; }
  bool IsCostShown() const;

  void OnCreate() override;
  void OnLateFrame() override;

 private:
  void ShowCells(std::span<const platform::GridCell> cells);
  void PlaceCostLabel(platform::GridCell target, int moves);
  void HideCost();

  std::vector<engine::Ref<engine::Entity>> footsteps_;
  std::string format_;
  int shown_ = 0;
  // What the footsteps show now, to place them again only when it changes.
  const platform::GridCell* shownFrom_ = nullptr;
  platform::GridCell shownFront_, shownBack_;
  int shownMoves_ = -1;
};

}  // namespace game
