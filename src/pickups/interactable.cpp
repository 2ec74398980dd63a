/*
 * Turns a contact by an entity with a PlayerController into the shared broadcast, which each
 * enabled interactable hears.
 */
#include "pickups/interactable.h"

#include "engine/collider.h"
#include "runner/player_controller.h"

namespace game {

void Interactable::OnEnable() {
  Pausable::OnEnable();
  OnInterract.Subscribe(this, &Interactable::Interactable_OnInterract);
}

void Interactable::OnDisable() {
  Pausable::OnDisable();
  OnInterract.Unsubscribe(this, &Interactable::Interactable_OnInterract);
}

void Interactable::OnContactEnter(engine::Collider& other) {
  engine::Entity& toucher = other.GetEntity();
  if (toucher.GetComponent<PlayerController>()) OnInterract.Raise(*this, toucher);
}

void Interactable::Interactable_OnInterract(Interactable& interactable, engine::Entity& entity) {
  // Every enabled interactable gets here for each touch; comparing addresses, not ids, keeps
  // copies of one kind apart.
  if (&interactable == this) Interact(GetEntity(), entity);
}

}  // namespace game
