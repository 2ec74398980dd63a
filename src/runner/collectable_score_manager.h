#pragma once

#include "pickups/interactable_template_cache.h"
#include "runner/score_manager.h"

namespace engine {
class Entity;
struct EntityTemplate;
}  // namespace engine

namespace game {

class Interactable;

// The score of one kind of pickup: the value of every touched pickup of exactly that kind.
class CollectableScoreManager : public ScoreManager {
 public:
  // Designer-set: the kind that scores, by its template; none scores nothing.
  const engine::EntityTemplate* subscribeToInteractable = nullptr;
  // Designer-set: what one unit of a pickup's value scores, before the multipliers.
  float pointsPerValue = 1;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Interactable_OnInterract(Interactable& interactable, engine::Entity& who);

  InteractableTemplateCache templates;
};

}  // namespace game
