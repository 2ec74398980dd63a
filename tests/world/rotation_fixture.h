#pragma once

#include "engine/entity.h"
#include "engine/math/quaternion.h"
#include "engine/scene.h"
#include "platform/camera_brain.h"
#include "platform/virtual_camera.h"
#include "world/rotation_interactable.h"
#include "world_fixture.h"

namespace game::testing {

// The scene's camera with its brain (one-second blends), and in the area "north" an interactable
// of type T that turns its child "door" by 90 degrees in one second, with its own virtual camera
// below it.
template <class T>
class RotationTest : public WorldTest {
 protected:
  static constexpr float TURN = 1;

  RotationTest() {
    buildMap = [this](engine::Scene& scene) {
      brain = &scene.CreateEntity("Camera").AddComponent<platform::CameraBrain>();
      brain->blendTime = 1;
      engine::Entity& areaEntity = scene.CreateEntity("north");
      areaEntity.AddComponent<Area>().key = "north";
      engine::Entity& entity = areaEntity.CreateChild("gate");
      interactable = &entity.AddComponent<T>();
      interactable->key = "gate";
      interactable->target = &entity.CreateChild("door");
      interactable->rotation = {0, 90, 0};
      interactable->duration = TURN;
      interactable->removeObjectAfter = removeAfter;
      vCam = &entity.CreateChild("view").AddComponent<platform::VirtualCamera>();
      if (onBuild) onBuild(entity);
    };
  }

  engine::Entity& Door() { return *interactable->target; }
  bool Turned() {
    return engine::Quat::Approximately(Door().GetTransform().LocalRotation(),
                                       engine::Quat::Euler(0, 90, 0));
  }
  bool Unturned() {
    return engine::Quat::Approximately(Door().GetTransform().LocalRotation(),
                                       engine::Quat::Identity());
  }

  bool removeAfter = false;
  std::function<void(engine::Entity&)> onBuild;
  platform::CameraBrain* brain = nullptr;
  platform::VirtualCamera* vCam = nullptr;
  T* interactable = nullptr;
};

}  // namespace game::testing
