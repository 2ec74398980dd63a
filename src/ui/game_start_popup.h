#pragma once

#include <vector>

#include "engine/button.h"
#include "engine/entity_template.h"
#include "engine/object.h"
#include "engine/text.h"
#include "ui/custom_popup.h"

namespace game {

class Requirement;
struct BlockerInfo;

// The popup before a run: the level number, the run's goals and its style's obstacles, and the
// play control that starts the game clock.
class GameStartPopup : public CustomPopup {
 public:
  // Designer-set. The obstacle rows use the goal row's template.
  engine::Ref<engine::Text> levelText;
  engine::Ref<engine::Button> playButton;  // wired to StartGame in the content
  engine::Ref<engine::Entity> requirementParent;
  engine::Ref<engine::Entity> obstacleParent;
  const engine::EntityTemplate* requirementPrefab = nullptr;  // carries a RequirementUI
  const engine::EntityTemplate* obstaclePrefab = nullptr;     // carries a RequirementUI

  // Opens the popup through the popup manager, shop not allowed, and fills it in; what the track
  // driver's start-popup seam calls. None when the manager refuses it.
  static GameStartPopup* Open(const engine::EntityTemplate* popupPrefab, int level,
                              const std::vector<Requirement*>& requirements,
                              const std::vector<const BlockerInfo*>& blockers);

  void Init(int level, const std::vector<Requirement*>& requirements,
            const std::vector<const BlockerInfo*>& blockers);
  void StartGame();
  void ResumeGame();
};

}  // namespace game
