/*
 * Takes each announced cube, works out which entries are due and hands them the cube's empty faces
 * in list order. Touches and passes come back over two further broadcasts and are matched to an
 * entry by template id, through the template cache. The counts feed back into laying: touches can
 * stop an entry, and the last cube it was laid on delays its next copy. Laying and counting happen
 * only while the component is enabled.
 */
#include "pickups/collectable_spawner.h"

#include "pickups/collectable.h"
#include "track/cube.h"
#include "track/cube_face.h"
#include "track/level_controller.h"

namespace game {

void CollectableSpawner::OnEnable() {
  LevelController::OnCubeSpawned.Subscribe(this,
                                           &CollectableSpawner::LevelController_OnCubeSpawned);
  Interactable::OnInterract.Subscribe(this, &CollectableSpawner::Interactable_OnInterract);
  Collectable::OnCollectableReset.Subscribe(this,
                                            &CollectableSpawner::Collectable_OnCollectableReset);
}

void CollectableSpawner::OnDisable() {
  LevelController::OnCubeSpawned.Unsubscribe(this,
                                             &CollectableSpawner::LevelController_OnCubeSpawned);
  Interactable::OnInterract.Unsubscribe(this, &CollectableSpawner::Interactable_OnInterract);
  Collectable::OnCollectableReset.Unsubscribe(this,
                                              &CollectableSpawner::Collectable_OnCollectableReset);
}

void CollectableSpawner::LevelController_OnCubeSpawned(Cube& cube) {
  // The driver counts the cube before announcing it, so the count includes this one.
  const int cubesSpawned = LevelController::CUBES_SPAWNED;
  dueEntries.clear();
  for (size_t i = 0; i < collectableSpawnChances.size(); ++i) {
    const CollectableSpawnChance& entry = collectableSpawnChances[i];
    // Learnt before any of its pickups can be touched, so a touch never builds a template.
    if (entry.collectableToSpawn) templates.Of(*entry.collectableToSpawn, GetEntity());
    // An entry without a template can never place anything, so it takes no face.
    if (entry.collectableToSpawn && entry.active && entry.collected <= entry.max &&
        cubesSpawned >= entry.lastSpawn + entry.afterAmountOfCube) {
      // With lastSpawn 0 and afterAmountOfCube 50, the entry is first due at a count of 50; laid
      // on cube number 50, it is due again at 100.
      dueEntries.push_back(i);
    }
  }
  size_t next = 0;
  for (const engine::Ref<CubeFace>& face : cube.GetFaceParents()) {
    if (next == dueEntries.size()) break;
    // Faces and due entries advance separately: an occupied face uses up no entry. An entry left
    // without a face keeps its lastSpawn, so its wait does not start over.
    if (!face || !face->IsEmpty()) continue;
    CollectableSpawnChance& entry = collectableSpawnChances[dueEntries[next++]];
    face->PlaceInteractable(*entry.collectableToSpawn);
    entry.lastSpawn = cube.CubeNumber;
    entry.activeAmount += 1;
  }
}

void CollectableSpawner::Interactable_OnInterract(Interactable& interactable, engine::Entity&) {
  if (CollectableSpawnChance* entry = EntryWithId(interactable.GetID())) {
    entry->collected += 1;
    entry->activeAmount -= 1;
  }
}

// A passed pickup leaves collected alone, so it does not count towards max.
void CollectableSpawner::Collectable_OnCollectableReset(Collectable& collectable) {
  if (CollectableSpawnChance* entry = EntryWithId(collectable.GetID())) entry->activeAmount -= 1;
}

CollectableSpawnChance* CollectableSpawner::EntryWithId(const std::string& id) {
  for (CollectableSpawnChance& entry : collectableSpawnChances) {
    if (!entry.collectableToSpawn) continue;
    const InteractableTemplateCache::Facts& facts =
        templates.Of(*entry.collectableToSpawn, GetEntity());
    if (facts.hasInteractable && facts.id == id) return &entry;
  }
  return nullptr;
}

}  // namespace game
