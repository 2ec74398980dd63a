#include "content/cube_builder.h"

#include "engine/collider.h"
#include "engine/entity.h"
#include "engine/mesh_renderer.h"
#include "track/cube.h"
#include "track/cube_face.h"
#include "track/cube_rotator.h"

namespace content {

void BuildCube(engine::Entity& root, const CubeLook& look) {
  root.layer = CUBE_LAYER;
  engine::Entity& body = root.CreateChild("Body");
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
  for (int i = 0; i < 4; ++i) {
    engine::Entity& faceEntity = root.CreateChild("Face" + std::to_string(i));
    engine::Quat outwards = engine::Quat::Euler(90.f * static_cast<float>(i), 0, 0);
    faceEntity.GetTransform().SetLocalRotation(outwards);
    faceEntity.GetTransform().SetLocalPosition(outwards * engine::Vec3{0, look.size / 2, 0});
    auto& face = faceEntity.AddComponent<game::CubeFace>();
    face.side = sides[i];
    face.spawnAt = &faceEntity.CreateChild("SpawnAt");
    cube.faceParents.emplace_back(&face);
  }
}

}  // namespace content
