#pragma once

#include <gtest/gtest.h>
#include "case_name.h"

#include <functional>
#include <string>
#include <utility>

#include "core/time_controller.h"
#include "engine/collider.h"
#include "engine/entity.h"
#include "engine/entity_template.h"
#include "engine/log.h"
#include "engine/math/quaternion.h"
#include "engine/physics_body.h"
#include "engine/runtime.h"
#include "pickups/magnet.h"
#include "pickups/magnet_power_up.h"
#include "runner/health.h"
#include "runner/player_controller.h"
#include "track/cube.h"
#include "track/despawn_cube_trigger.h"

namespace game::testing {

// A run reduced to what touches need: a runner on the z axis with its body, sphere, health,
// controller, a magnet volume (off until the power-up says so, its target a point of its own) and
// a despawn volume trailing it, and cubes laid along the track. Frames step at the physics rate,
// so contacts happen as bodies move through trigger volumes.
class RunRig {
 public:
  static constexpr float STEP = 0.02f;
  static constexpr float DESPAWN_BEHIND = 4;

  RunRig() {
    engine::Entity& e =
        runtime.Instantiate({"Runner", [this](engine::Entity& root) {
                               body = &root.AddComponent<engine::PhysicsBody>();
                               engine::Collider& sphere = root.AddComponent<engine::Collider>();
                               sphere.shape = engine::Collider::Shape::Sphere;
                               health = &root.AddComponent<Health>();
                               player = &root.AddComponent<PlayerController>();
                               player->health = health;
                               // The rig moves the runner itself; the controller only takes damage.
                               player->executeStartByTimeController = false;

                               engine::Entity& volume = root.CreateChild("MagnetVolume");
                               magnetCollider = &volume.AddComponent<engine::Collider>();
                               magnetCollider->shape = engine::Collider::Shape::Sphere;
                               magnetCollider->isTrigger = true;
                               magnetCollider->radius = 200;
                               magnet = &volume.AddComponent<Magnet>();
                               magnet->magnetCollider = magnetCollider;
                               magnetTarget = &volume.CreateChild("MagnetTarget");
                               magnet->target = magnetTarget;

                               engine::Entity& despawn = root.CreateChild("Despawn");
                               despawn.GetTransform().SetLocalPosition({0, 0, -DESPAWN_BEHIND});
                               despawn.AddComponent<engine::Collider>().isTrigger = true;
                               despawn.GetComponent<engine::Collider>()->size = {0.2f, 0.2f, 0.2f};
                               despawn.AddComponent<DespawnCubeTrigger>();
                             }});
    runner = &e;
    health->SetHealth(1, 0);
    TimeController::StartGame();
  }

  // A cube at this z whose trigger spans the track; fill puts what its template holds on it.
  Cube& LayCube(float z, const std::function<void(engine::Entity& cube)>& fill) {
    engine::EntityTemplate cubeTemplate{"Cube", [&](engine::Entity& root) {
                                          root.AddComponent<Cube>();
                                          engine::Collider& box =
                                              root.AddComponent<engine::Collider>();
                                          box.isTrigger = true;
                                          box.size = {8, 2, 2};
                                          fill(root);
                                        }};
    return *runtime.Instantiate(cubeTemplate, {0, 0, z}, engine::Quat::Identity())
                .GetComponent<Cube>();
  }

  // A component of the given kind on a child with a unit trigger box.
  template <class T>
  static T& Place(engine::Entity& parent, std::string name, engine::Vec3 localPosition) {
    engine::Entity& child = parent.CreateChild(std::move(name));
    child.GetTransform().SetLocalPosition(localPosition);
    child.AddComponent<engine::Collider>().isTrigger = true;
    return child.AddComponent<T>();
  }

  void RunAt(float speed) { body->velocity = {0, 0, speed}; }
  void Seconds(float seconds) {
    const int frames = static_cast<int>(seconds / STEP + 0.5f);
    for (int i = 0; i < frames; ++i) runtime.Step(STEP);
  }
  void SetMagnet(bool on) { MagnetPowerUp::OnMagnetActivated.Raise(on); }
  float RunnerZ() const { return runner->GetTransform().Position().z; }

  engine::Runtime runtime;
  engine::LogCapture log;
  engine::Entity* runner = nullptr;
  engine::PhysicsBody* body = nullptr;
  Health* health = nullptr;
  PlayerController* player = nullptr;
  Magnet* magnet = nullptr;
  engine::Collider* magnetCollider = nullptr;
  engine::Entity* magnetTarget = nullptr;
};

}  // namespace game::testing
