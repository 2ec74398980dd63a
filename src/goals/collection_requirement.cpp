/*
 * Counts the pickups that belong to one goal. Init resets the progress, learns the wanted id from
 * the pickup template, subscribes to pickups and scene unloads, and adds an entry to the level's
 * spawner. After that each pickup with the same id plays the sound, adds one and reports the
 * progress, until a scene unload ends the counting.
 */
#include "goals/collection_requirement.h"

#include "audio/sound_manager.h"
#include "engine/entity.h"
#include "engine/runtime.h"
#include "engine/template_prototypes.h"
#include "pickups/collectable_spawner.h"
#include "pickups/interactable.h"
#include "pickups/level_collectable.h"

namespace game {

// Both events were given this object's address, so they must let go of it before it is destroyed.
CollectionRequirement::~CollectionRequirement() {
  StopListening();
}

void CollectionRequirement::StopListening() {
  Interactable::OnInterract.Unsubscribe(this, &CollectionRequirement::Interactable_OnInterract);
  // The scene event belongs to the runtime, which may already be gone; the pickup event is static
  // and needs no such check.
  if (engine::Runtime::Exists()) {
    engine::Runtime::Current().Scenes().sceneUnloaded.Unsubscribe(
        this, &CollectionRequirement::SceneManager_OnSceneUnloaded);
  }
}

void CollectionRequirement::PlayCollectedSound() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayCollected();
}

void CollectionRequirement::Init() {
  startValue = 0;
  currentValue = 0;
  requiredValue = static_cast<float>(amount);
  if (engine::Runtime::Exists()) {
    // The id has to be known before the first pickup arrives, since the handler ignores pickups
    // while it is empty.
    LearnCollectableId();
    // Unsubscribing first keeps one subscription however many runs this goal has served.
    Interactable::OnInterract.Unsubscribe(this, &CollectionRequirement::Interactable_OnInterract);
    Interactable::OnInterract.Subscribe(this, &CollectionRequirement::Interactable_OnInterract);
    auto& unloaded = engine::Runtime::Current().Scenes().sceneUnloaded;
    unloaded.Unsubscribe(this, &CollectionRequirement::SceneManager_OnSceneUnloaded);
    unloaded.Subscribe(this, &CollectionRequirement::SceneManager_OnSceneUnloaded);
  }
  AddSpawnEntry();
  RequirementUpdated(GetNeededToCollect());
}

void CollectionRequirement::Interactable_OnInterract(Interactable& interactable,
                                                     engine::Entity& /*who*/) {
  const LevelCollectable* pickup = interactable.GetEntity().GetComponent<LevelCollectable>();
  // Without a pickup template there is nothing this goal could be counting.
  if (!pickup || collectableId.empty() || pickup->id != collectableId) return;
  PlayCollectedSound();
  currentValue += 1;
  RequirementUpdated(GetNeededToCollect());
  if (IsComplete()) RequirementCompleted();
}

void CollectionRequirement::SceneManager_OnSceneUnloaded(const engine::SceneInfo& /*scene*/) {
  // The scene subscription itself stays until the next Init renews it or the destructor ends it.
  Interactable::OnInterract.Unsubscribe(this, &CollectionRequirement::Interactable_OnInterract);
}

void CollectionRequirement::AddSpawnEntry() {
  if (!engine::Runtime::Exists()) return;
  CollectableSpawner* spawner = engine::Runtime::Current().FindComponent<CollectableSpawner>();
  if (!spawner) return;
  // Appended, so the entries other goals have added stay in place.
  spawner->GetSpawnChances().push_back({.collectableToSpawn = collectable,
                                        .afterAmountOfCube = spawnInterval,
                                        .max = amount,
                                        .collected = 0,
                                        .activeAmount = 0,
                                        .spawnAtCube = 0,
                                        .lastSpawn = 0,
                                        .active = active});
}

void CollectionRequirement::LearnCollectableId() {
  // Cleared first, so a goal without a template, or with one that carries no pickup, does not keep
  // an id from an earlier run.
  collectableId.clear();
  if (!collectable) return;
  // The template's pickup is read from a copy that stays asleep: no hook of it runs.
  engine::TemplatePrototypes("GoalPickupPrototype")
      .Inspect(*collectable, [this](const engine::Entity& copy) {
        if (const LevelCollectable* pickup = copy.GetComponentInChildren<LevelCollectable>(true)) {
          collectableId = pickup->id;
        }
      });
}

}  // namespace game
