/*
 * Builds the island's cameras from the positions, limits and timings in its content. Virtual
 * cameras with priorities describe the possible views, while a single real camera carries the
 * brain that blends between them. The rig also holds two plain poses and the components that move
 * the playing camera, wired together by pointer, and returns the parts the scene still has to
 * connect.
 */
#include "content/island_cameras.h"

#include "content/island_content.h"
#include "engine/camera.h"
#include "engine/entity.h"
#include "engine/scene.h"
#include "platform/camera_brain.h"
#include "platform/camera_confiner.h"
#include "platform/virtual_camera.h"
#include "world/animation_camera.h"
#include "world/camera_follow.h"
#include "world/click_and_drag_camera.h"
#include "world/island_intro.h"

namespace content {

// The view direction is the target minus the position: from (0, 10, 0) at (0, 0, 10) it is (0,
// -10, 10), forward and down. The two points must differ, or there is no direction to look in.
void Aim(engine::Entity& entity, engine::Vec3 from, engine::Vec3 at) {
  entity.GetTransform().SetPosition(from);
  entity.GetTransform().SetRotation(engine::Quat::LookRotation(at - from));
}

// Returns the entity and not the camera, so a caller can add movement components beside it, as the
// playing camera does.
engine::Entity& VirtualCameraAt(engine::Entity& parent, const std::string& name, engine::Vec3 from,
                                engine::Vec3 at, int priority, float fieldOfView) {
  engine::Entity& entity = parent.CreateChild(name);
  Aim(entity, from, at);
  auto& camera = entity.AddComponent<platform::VirtualCamera>();
  camera.priority = priority;
  camera.fieldOfView = fieldOfView;
  return entity;
}

IslandCameraRig BuildCameraRig(engine::Scene& scene, const IslandContent& island) {
  const IslandContent::Camera& camera = island.camera;
  IslandCameraRig rig;
  engine::Entity& cameras = scene.CreateEntity("Cameras");
  engine::Entity& start = cameras.CreateChild("StartPose");
  Aim(start, camera.start.position, camera.start.lookAt);
  // A separate entity with the playing camera's pose, so the pose stays put when the camera itself
  // is dragged or follows the character.
  engine::Entity& playingPose = cameras.CreateChild("PlayingPose");
  Aim(playingPose, camera.playing.position, camera.playing.lookAt);

  engine::Entity& playing =
      VirtualCameraAt(cameras, "Playing", camera.playing.position, camera.playing.lookAt,
                      PLAYING_PRIORITY, camera.fieldOfView);
  auto& drag = playing.AddComponent<game::ClickAndDragCamera>();
  drag.dragSpeed = camera.dragSpeed;
  drag.zoomSpeed = camera.zoomSpeed;
  // Follow first, then the limits, so a followed camera stays inside them too.
  rig.follow = &playing.AddComponent<game::CameraFollow>();
  auto& confiner = playing.AddComponent<platform::CameraConfiner>();
  confiner.min = camera.limitsMin;
  confiner.max = camera.limitsMax;
  rig.playing = &playing;

  engine::Entity& zoomedOut =
      VirtualCameraAt(cameras, "ZoomedOut", camera.zoomedOut.position, camera.zoomedOut.lookAt,
                      ZOOMED_OUT_PRIORITY, camera.fieldOfView);
  // Cannot be null, because VirtualCameraAt has just added the component.
  rig.zoomedOut = zoomedOut.GetComponent<platform::VirtualCamera>();

  auto& animation = cameras.AddComponent<game::AnimationCamera>();
  animation.vCam = &playing;
  animation.startPosition = &start;
  animation.playingTransform = &playingPose;
  // The animation gets the same confiner that limits dragging and following, so both work with one
  // set of limits.
  animation.confiner = &confiner;
  animation.transitionTime = camera.transitionTime;
  rig.animation = &animation;
  rig.intro = &cameras.AddComponent<game::IslandIntro>();
  rig.intro->rig = &animation;
  // The offset from the centre of the start cell to the playing camera. With the camera at (5, 12,
  // -8) and the cell centre at (5, 0, 0) it is (0, 12, -8).
  rig.intro->framing = camera.playing.position - island.CellCentre(island.start);
  return rig;
}

engine::Entity& BuildMainCamera(engine::Scene& scene, const IslandContent& island) {
  engine::Entity& entity = scene.CreateEntity("MainCamera");
  entity.tag = "MainCamera";
  entity.AddComponent<engine::Camera>().fieldOfView = island.camera.fieldOfView;
  entity.AddComponent<platform::CameraBrain>().blendTime = island.camera.blendTime;
  // Begins at the same pose as the rig's StartPose, where the arrival glide sets out.
  Aim(entity, island.camera.start.position, island.camera.start.lookAt);
  return entity;
}

}  // namespace content
