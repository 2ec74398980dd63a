#include "runner/collectable_score_manager.h"

#include <typeinfo>

#include "pickups/collectable.h"

namespace game {

void CollectableScoreManager::OnEnable() {
  if (subscribeToInteractable) {
    // Learnt here so that a touch never has to build the template.
    templates.Of(*subscribeToInteractable, GetEntity());
    Interactable::OnInterract.Subscribe(this, &CollectableScoreManager::Interactable_OnInterract);
  }
}

void CollectableScoreManager::OnDisable() {
  Interactable::OnInterract.Unsubscribe(this, &CollectableScoreManager::Interactable_OnInterract);
}

void CollectableScoreManager::Interactable_OnInterract(Interactable& interactable,
                                                       engine::Entity&) {
  if (!subscribeToInteractable) return;
  const InteractableTemplateCache::Facts& kind =
      templates.Of(*subscribeToInteractable, GetEntity());
  // The exact kind: a class derived from the scoring one does not score.
  if (!kind.hasInteractable || kind.type != typeid(interactable)) return;
  if (const auto* collectable = dynamic_cast<const Collectable*>(&interactable)) {
    AddScore(pointsPerValue * collectable->GetValue());
  }
}

}  // namespace game
