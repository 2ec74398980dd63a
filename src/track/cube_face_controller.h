#pragma once

#include <vector>

#include "engine/component.h"
#include "track/style_faces.h"

namespace engine {
struct EntityTemplate;
}

namespace game {

class Cube;

// Decorates the faces of every newly created cube with decorations of the level's style. Reused
// cubes keep the decorations they were created with.
class CubeFaceController : public engine::Component {
 public:
  // Designer-set.
  std::vector<StyleFaces> facesPerStyle;

  const std::vector<const engine::EntityTemplate*>& GetCurrentStyleFaces() const {
    return currentStyleFaces;
  }

  // Reads the level's style from the track driver; engine::InvalidOperationError when no entry has
  // it.
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void LevelController_OnNewCubeCreated(Cube& cube);

  std::vector<const engine::EntityTemplate*> currentStyleFaces;
};

}  // namespace game
