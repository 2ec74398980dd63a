/*
 * Opens the start popup through UIManager and fills it with the level number, a row per goal and a
 * row per obstacle. Open is the entry point and calls Init only when the manager returned an
 * entity that carries a GameStartPopup. Both kinds of row come from AddRow and differ in template,
 * parent and the Init they receive. StartGame and ResumeGame pass straight on to TimeController.
 */
#include "ui/game_start_popup.h"

#include <string>

#include "core/time_controller.h"
#include "engine/errors.h"
#include "engine/runtime.h"
#include "goals/requirement.h"
#include "goals/requirement_ui.h"
#include "track/blocker_info.h"
#include "ui/ui_manager.h"

namespace game {

namespace {
// Returns the row's RequirementUI, or throws when the template is null or carries none, so callers
// can use the result unchecked.
RequirementUI& AddRow(engine::Runtime& runtime, const engine::EntityTemplate* row,
                      engine::Entity* parent) {
  if (!row) throw engine::InvalidOperationError("No row template in the start popup");
  auto* display = runtime.Instantiate(*row, parent).GetComponentInChildren<RequirementUI>(true);
  if (!display) throw engine::InvalidOperationError("The row template carries no RequirementUI");
  return *display;
}
}  // namespace

GameStartPopup* GameStartPopup::Open(const engine::EntityTemplate* popupPrefab, int level,
                                     const std::vector<Requirement*>& requirements,
                                     const std::vector<const BlockerInfo*>& blockers) {
  UIManager* manager = UIManager::Instance();
  if (!manager) throw engine::InvalidOperationError("No popup manager to open the start popup");
  engine::Entity* opened = manager->OpenPopup(popupPrefab, false);
  // Null covers both a popup the manager refused and an opened entity without this component.
  GameStartPopup* popup = opened ? opened->GetComponent<GameStartPopup>() : nullptr;
  if (popup) popup->Init(level, requirements, blockers);
  return popup;
}

// Rows are added and old ones are not removed, so call this once per popup. Null entries are
// skipped, and a list with nothing to show needs no template, since AddRow does the checking.
void GameStartPopup::Init(int level, const std::vector<Requirement*>& requirements,
                          const std::vector<const BlockerInfo*>& blockers) {
  if (engine::Text* label = levelText.Get()) label->text = std::to_string(level);
  engine::Runtime& runtime = GetRuntime();
  for (Requirement* goal : requirements) {
    if (goal) AddRow(runtime, requirementPrefab, requirementParent.Get()).Init(*goal);
  }
  for (const BlockerInfo* blocker : blockers) {
    if (blocker)
      AddRow(runtime, obstaclePrefab, obstacleParent.Get()).Init(blocker->icon, "", false);
  }
}

void GameStartPopup::StartGame() {
  TimeController::StartGame();
}

void GameStartPopup::ResumeGame() {
  TimeController::ResumeGame();
}

}  // namespace game
