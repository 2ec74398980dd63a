/*
 * Swaps a placeholder for a model drawn from the StyleManager at creation, and afterwards only
 * shows or hides the parent that holds it. A touch deals damage, plays the blocker's sound, spawns
 * the particles and hides the parent, in that order. Reset and Disable switch that same parent, so
 * bringing an obstacle back builds nothing and draws no new model.
 */
#include "track/obstacle.h"

#include "engine/entity.h"
#include "engine/entity_template.h"
#include "engine/errors.h"
#include "engine/log.h"
#include "engine/mesh_renderer.h"
#include "engine/runtime.h"
#include "runner/player_controller.h"
#include "track/blocker.h"
#include "track/style_manager.h"

namespace game {

namespace {
constexpr float PARTICLES_SECONDS = 5;
const engine::Vec3 PARTICLES_OFFSET{0, 1, 0};
}  // namespace

engine::Entity& Obstacle::ModelParent() const {
  if (!modelParent)
    throw engine::InvalidOperationError("Obstacle '" + GetEntity().name + "' has no model parent");
  return *modelParent;
}

void Obstacle::OnCreate() {
  StyleManager* styles = StyleManager::Instance();
  if (!styles) throw engine::InvalidOperationError("Obstacle needs the StyleManager");
  const engine::EntityTemplate* model = styles->GetRandomObstacle();
  if (!model) {
    engine::Log::Warning("No obstacle...");
    // Leaves the blocker empty and templateRenderer enabled, so the placeholder itself stays
    // visible as the obstacle.
    return;
  }
  engine::Entity& copy = GetRuntime().Instantiate(*model, &ModelParent());
  blocker = copy.GetComponent<Blocker>();
  copy.SetActive(true);
  if (templateRenderer) templateRenderer->SetEnabled(false);
}

void Obstacle::Interact(engine::Entity&, engine::Entity& interactedWith) {
  if (auto* runner = interactedWith.GetComponent<PlayerController>()) runner->Damage(damage);
  // A placeholder that never got a model has no sound to play, but still shatters.
  if (blocker) blocker->PlayDestroy();
  engine::Entity& shown = ModelParent();
  if (destroyParticles) {
    engine::Runtime& runtime = GetRuntime();
    // Created at a position instead of under the model parent, so hiding that parent below does
    // not hide the effect too.
    engine::Entity& particles =
        runtime.Instantiate(*destroyParticles, shown.GetTransform().Position() + PARTICLES_OFFSET,
                            engine::Quat::Identity());
    runtime.Destroy(particles, PARTICLES_SECONDS);
  }
  shown.SetActive(false);
}

void Obstacle::Reset() {
  ModelParent().SetActive(true);
}

void Obstacle::Disable() {
  ModelParent().SetActive(false);
}

}  // namespace game
