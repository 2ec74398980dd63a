/*
 * Picks the decoration list for the level's style once, at creation, then puts a randomly drawn
 * decoration on each face of a cube announced as new. The LevelController must exist and have
 * settled its style before OnCreate runs here.
 */
#include "track/cube_face_controller.h"

#include "core/extension_methods.h"
#include "engine/entity.h"
#include "engine/errors.h"
#include "engine/runtime.h"
#include "track/cube.h"
#include "track/cube_face.h"
#include "track/level_controller.h"

namespace game {

void CubeFaceController::OnCreate() {
  LevelController* controller = LevelController::Instance();
  if (!controller)
    throw engine::InvalidOperationError("CubeFaceController needs the LevelController");
  const Style style = controller->GetStyle();
  // The first entry with the style wins; a later duplicate is ignored.
  for (const StyleFaces& entry : facesPerStyle) {
    if (entry.style == style) {
      currentStyleFaces = entry.faces;
      return;
    }
  }
  throw engine::InvalidOperationError("No face decorations for style " +
                                      std::to_string(static_cast<int>(style)));
}

void CubeFaceController::OnEnable() {
  LevelController::OnNewCubeCreated.Subscribe(
      this, &CubeFaceController::LevelController_OnNewCubeCreated);
}

void CubeFaceController::OnDisable() {
  LevelController::OnNewCubeCreated.Unsubscribe(
      this, &CubeFaceController::LevelController_OnNewCubeCreated);
}

void CubeFaceController::LevelController_OnNewCubeCreated(Cube& cube) {
  for (const engine::Ref<CubeFace>& face : cube.GetFaceParents()) {
    // Drawn again for each face, so one cube can mix decorations. An empty list passes OnCreate
    // and fails at this draw.
    const engine::EntityTemplate* decoration = ExtensionMethods::Random(currentStyleFaces);
    GetRuntime().Instantiate(*decoration, &face->GetEntity());
  }
}

}  // namespace game
