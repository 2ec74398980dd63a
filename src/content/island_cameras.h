#pragma once

#include <string>

#include "engine/math/vector.h"

namespace engine {
class Entity;
class Scene;
}  // namespace engine
namespace platform {
class VirtualCamera;
}
namespace game {
class AnimationCamera;
class CameraFollow;
class IslandIntro;
}  // namespace game

namespace content {

struct IslandContent;

// Close-ups outbid the zoomed-out view, which outbids the playing camera.
inline constexpr int PLAYING_PRIORITY = 10;
inline constexpr int ZOOMED_OUT_PRIORITY = 15;
inline constexpr int CLOSE_UP_PRIORITY = 20;

// Looks from a point at another.
void Aim(engine::Entity& entity, engine::Vec3 from, engine::Vec3 at);
engine::Entity& VirtualCameraAt(engine::Entity& parent, const std::string& name, engine::Vec3 from,
                                engine::Vec3 at, int priority, float fieldOfView);

// The virtual cameras the player moves: the playing camera, dragged and zoomed within the
// content's limits and following the character while it walks, the zoomed-out view, and the rig
// that glides the playing camera in on arrival.
struct IslandCameraRig {
  engine::Entity* playing = nullptr;
  game::CameraFollow* follow = nullptr;
  game::AnimationCamera* animation = nullptr;
  platform::VirtualCamera* zoomedOut = nullptr;
  game::IslandIntro* intro = nullptr;  // its character is the scene's to give
};
// Built before the scene's camera, so the cameras have moved before the camera takes their pose.
IslandCameraRig BuildCameraRig(engine::Scene& scene, const IslandContent& island);
engine::Entity& BuildMainCamera(engine::Scene& scene, const IslandContent& island);

}  // namespace content
