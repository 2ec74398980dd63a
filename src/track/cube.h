#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace engine {
class Collider;
}

namespace game {

class CubeFace;
class CubeRotator;
class Interactable;

// One cube of the track: whether the runner may still turn it, its number in the run, and what it
// holds. The track lays it, resets it and takes it back; the despawn trigger reports it passed.
class Cube : public engine::Component {
 public:
  // A cube has been left behind.
  static inline engine::StaticEvent<Cube&> OnCubeExited;

  // The runner has not entered the cube since it was last laid; only such a cube can be turned.
  bool IsActive = true;
  // Cubes laid in the run before this one; set by the track when it lays the cube.
  int CubeNumber = 1;
  // Designer-set: the four faces.
  std::vector<engine::Ref<CubeFace>> faceParents;

  CubeRotator* GetCubeRotator() const { return rotator.Get(); }
  const std::vector<engine::Ref<CubeFace>>& GetFaceParents() const { return faceParents; }
  // Turnable again, and its obstacles and pickups back.
  void Reset();
  void Disable();
  void OnCubeExit();

  void OnCreate() override;
  void OnContactEnter(engine::Collider& other) override;

 private:
  engine::Ref<CubeRotator> rotator;
  // Inactive ones included; a pickup may destroy itself on Reset, so these are references.
  std::vector<engine::Ref<Interactable>> interactables;
};

}  // namespace game
