#pragma once

#include <optional>

#include "engine/event.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/task.h"
#include "pickups/interactable.h"

namespace game {

class Cube;
class Item;

// A pickup: taken by a touch, pulled by an active magnet, and announced when its cube is left
// with the pickup still in place.
class Collectable : public Interactable {
 public:
  // The pickup's cube was left while the pickup was still in place.
  static inline engine::StaticEvent<Collectable&> OnCollectableReset;

  // Designer-set.
  float value = 0;  // hearts or shields given, score and tally added
  bool destroyOnExit = false;
  float despawnTime = 3;    // seconds of scaled time after its cube is left
  float speed = 30;         // flying speed, units per second
  float unfollowAfter = 1;  // seconds a pickup follows a magnet target

  float GetValue() const { return value; }
  Item* GetParentItem() const { return item; }
  void SetParentItem(Item* parentItem) { item = parentItem; }
  // Follows the transform; only the first attraction of a held timer decides when following ends.
  void SetTarget(engine::Entity* transform);
  void ClearTarget() { target.Reset(); }
  engine::Entity* GetTarget() const { return target.Get(); }
  void ShowParticles() {}
  // Whether an unfollow timer handle is held: it is released only when the timer runs out.
  bool HoldsUnfollowTimer() const { return CO_clearTargetAfter.has_value(); }
  engine::Vec3 GetStartPos() const { return startPos; }

  void Interact(engine::Entity& self, engine::Entity& interactedWith) override;
  void Reset() override;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnContactEnter(engine::Collider& other) override;

 protected:
  void ControlledUpdate() override;

 private:
  void Cube_OnCubeExited(Cube& cube);
  void LevelController_OnCubeSpawned(Cube& cube);
  void FlyTowardsTarget();
  engine::Task CO_UnfollowTimer();

  // Designer-set; nothing in the run reads it.
  Item* item = nullptr;
  // Found each time the pickup is enabled.
  engine::Ref<Cube> parent;
  // Its cube was left and its removal is due; until then it watches for the cube's next laying.
  bool removalDue = false;
  engine::Vec3 startPos;
  // Kept when the pickup is deactivated while the timer runs: the task ends with the entity.
  std::optional<engine::TaskHandle> CO_clearTargetAfter;
  engine::Ref<engine::Entity> target;
};

}  // namespace game
