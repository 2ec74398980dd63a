#pragma once

#include <vector>

#include "core/singleton.h"
#include "engine/event.h"
#include "engine/object.h"

namespace engine {
class Entity;
struct EntityTemplate;
}  // namespace engine

namespace game {

class Requirement;
struct DifficultySetting;

// Holds the current run's goals, shows a row per goal and decides when the run ends: once every
// goal is complete, or when the runner's health runs out.
class RequirementController : public Singleton<RequirementController> {
 public:
  // The goal list when every goal is complete; nullptr when health ran out.
  static inline engine::StaticEvent<const std::vector<Requirement*>*> OnRequirementsCompleted;

  // Empty until a run is set up.
  std::vector<Requirement*> requirements;
  // Designer-set.
  engine::Ref<engine::Entity> canvas;                   // parent of the goal rows
  const engine::EntityTemplate* reqUIPrefab = nullptr;  // one goal row, carrying a RequirementUI

  const std::vector<Requirement*>& GetRequirements() const { return requirements; }

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void LevelController_OnDifficultyChanged(const DifficultySetting& difficulty);
  void Health_OnHealthDepleted();
  void Health_OnRevive();
  void Requirement_OnRequirementCompleted();

 private:
  // The track driver reads the run's goals through its seam, for the start popup.
  void OfferGoalsToTrackDriver();
  void SubscribeToGoals();
  void UnsubscribeFromGoals();

  // The goals whose completion this controller hears; by Ref, as the content may go first.
  std::vector<engine::Ref<Requirement>> heardGoals;
};

}  // namespace game
