#include "content/shape_piece.h"

#include <array>

#include "content/enum_names.h"
#include "content/json_node.h"
#include "engine/entity.h"

namespace content {

engine::Mesh ReadMesh(const JsonNode& node) {
  static constexpr std::array<std::string_view, 9> MESH_NAMES = {
      "Cube", "Sphere", "Cylinder", "Capsule", "Cone", "Quad", "Pyramid", "Torus", "Puff"};
  return ReadEnum<engine::Mesh>(node, MESH_NAMES);
}

ShapePiece ReadShapePiece(const JsonNode& node) {
  node.OnlyFields({"mesh", "position", "rotation", "scale", "color"});
  ShapePiece piece;
  piece.mesh = ReadMesh(node["mesh"]);
  piece.position = node.Vec3("position", piece.position);
  piece.rotation = node.Vec3("rotation", piece.rotation);
  piece.scale = node.Vec3("scale", piece.scale);
  piece.color = node.Color("color", piece.color);
  return piece;
}

engine::Entity& BuildShapePiece(engine::Entity& parent, const ShapePiece& piece,
                                const std::string& name) {
  engine::Entity& entity = parent.CreateChild(name);
  entity.GetTransform().SetLocalPosition(piece.position);
  entity.GetTransform().SetLocalEulerAngles(piece.rotation);
  entity.GetTransform().SetLocalScale(piece.scale);
  auto& renderer = entity.AddComponent<engine::MeshRenderer>();
  renderer.mesh = piece.mesh;
  renderer.material->color = piece.color;
  return entity;
}

engine::Entity& BuildShape(engine::Entity& parent, const std::string& name, engine::Mesh mesh,
                           engine::Vec3 position, engine::Vec3 scale, engine::Color color) {
  return BuildShapePiece(parent, {mesh, position, {}, scale, color}, name);
}

}  // namespace content
