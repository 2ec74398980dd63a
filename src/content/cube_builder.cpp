/*
 * Builds a track cube by adding components and children to the entity it is given. The root
 * carries the trigger volume, the rotator and the cube component, while a scaled child carries the
 * visible body. Each of the four faces is a child turned outwards, so a pickup or obstacle on it
 * is placed in the face's own space, with y pointing away from the cube.
 */
#include "content/cube_builder.h"

#include "engine/collider.h"
#include "engine/entity.h"
#include "engine/entity_template.h"
#include "engine/mesh_renderer.h"
#include "track/cube.h"
#include "track/cube_face.h"
#include "track/cube_rotator.h"
#include "track/obstacle.h"

namespace content {
namespace {

// An obstacle standing on a face: the grey placeholder until the style's model replaces it, and
// the trigger volume the runner touches.
void BuildObstacle(engine::Entity& face, const FaceContent& content, const CubeLook& look) {
  engine::Entity& entity = face.CreateChild("Obstacle");
  // Lifts the obstacle half a unit off the face; the model's offset of -0.5 takes this back, so
  // the model's origin lies on the face itself.
  entity.GetTransform().SetLocalPosition({0, 0.5f, 0});
  auto& volume = entity.AddComponent<engine::Collider>();
  volume.size = {look.size * 0.6f, 0.9f, look.size * 0.4f};
  volume.isTrigger = true;
  engine::Entity& placeholder = entity.CreateChild("Placeholder");
  placeholder.GetTransform().SetLocalScale({look.size * 0.5f, 0.8f, look.size * 0.3f});
  auto& placeholderRenderer = placeholder.AddComponent<engine::MeshRenderer>();
  placeholderRenderer.material->color = {0.5f, 0.5f, 0.5f, 1};
  engine::Entity& model = entity.CreateChild("Model");
  model.GetTransform().SetLocalPosition({0, -0.5f, 0});
  auto& obstacle = entity.AddComponent<game::Obstacle>();
  obstacle.id = "obstacle";
  obstacle.damage = content.damage;
  obstacle.templateRenderer = &placeholderRenderer;
  obstacle.modelParent = &model;
  obstacle.destroyParticles = look.shatter;
}

}  // namespace

void BuildCube(engine::Entity& root, const CubeLook& look) {
  root.layer = CUBE_LAYER;
  engine::Entity& body = root.CreateChild("Body");
  // Only the body is scaled: a scale on the root would also stretch the faces and what they carry.
  body.GetTransform().SetLocalScale(engine::Vec3::One() * look.size);
  body.AddComponent<engine::MeshRenderer>().material->color = look.color;

  auto& volume = root.AddComponent<engine::Collider>();
  volume.size = engine::Vec3::One() * look.size;
  volume.isTrigger = true;
  root.AddComponent<game::CubeRotator>();
  auto& cube = root.AddComponent<game::Cube>();

  // The cube turns about x, so its faces lie at quarter turns about x from the top one.
  const game::CubeFace::Side sides[] = {game::CubeFace::Side::NORTH, game::CubeFace::Side::EAST,
                                        game::CubeFace::Side::SOUTH, game::CubeFace::Side::WEST};
  // The index ties together the side, the turn and the entry in look.faces, so their orders must
  // agree.
  for (int i = 0; i < 4; ++i) {
    engine::Entity& faceEntity = root.CreateChild("Face" + std::to_string(i));
    engine::Quat outwards = engine::Quat::Euler(90.f * static_cast<float>(i), 0, 0);
    faceEntity.GetTransform().SetLocalRotation(outwards);
    // The offset is turned too, which puts each face on its own side: at size 2, face 2 turns 180
    // degrees and its offset goes from (0, 1, 0) to (0, -1, 0), the underside.
    faceEntity.GetTransform().SetLocalPosition(outwards * engine::Vec3{0, look.size / 2, 0});
    auto& face = faceEntity.AddComponent<game::CubeFace>();
    face.side = sides[i];
    face.spawnAt = &faceEntity.CreateChild("SpawnAt");
    cube.faceParents.emplace_back(&face);
    const FaceContent& carried = look.faces[static_cast<size_t>(i)];
    if (carried.obstacle) BuildObstacle(faceEntity, carried, look);
    if (carried.pickup) {
      engine::Entity& pickup = faceEntity.CreateChild(carried.pickup->name);
      carried.pickup->build(pickup);
    }
  }
}

}  // namespace content
