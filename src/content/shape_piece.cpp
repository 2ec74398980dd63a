/*
 * Reads shape pieces from JSON and builds them as entities. Both readers check the permitted
 * fields and then share ReadShape; scenery may also carry components, which a plain piece refuses.
 * Building is layered in the same way: BuildSceneryPiece starts from BuildShapePiece, then adds a
 * trigger and the components where they are listed, while BuildShape lets code make a piece
 * without JSON.
 */
#include "content/shape_piece.h"

#include <algorithm>
#include <array>

#include "content/enum_names.h"
#include "content/json_node.h"
#include "engine/collider.h"
#include "engine/entity.h"
#include "track/destroy_platform.h"
#include "track/destroy_platform_section.h"
#include "track/platform_down.h"
#include "track/random_rotator.h"

namespace content {
namespace {

// Only a name's position ties it to a PieceComponent value, so keep this order in step with the
// enum.
constexpr std::array<std::string_view, 4> COMPONENT_NAMES = {
    "RandomRotator", "DestroyPlatform", "DestroyPlatformSection", "PlatformDown"};

ShapePiece ReadShape(const JsonNode& node) {
  ShapePiece piece;
  piece.mesh = ReadMesh(node["mesh"]);
  // The piece's own default is passed as the fallback, so an omitted field keeps the value
  // ShapePiece gives it. The mesh above has no fallback here.
  piece.position = node.Vec3("position", piece.position);
  piece.rotation = node.Vec3("rotation", piece.rotation);
  piece.scale = node.Vec3("scale", piece.scale);
  piece.color = node.Color("color", piece.color);
  return piece;
}

std::vector<PieceComponent> ReadComponents(const JsonNode& list) {
  std::vector<PieceComponent> components;
  // Keeps the listed order, which is also the order the components are added in. For PlatformDown,
  // RandomRotator, PlatformDown, the third entry is the one reported.
  for (size_t i = 0; i < list.Size(); ++i) {
    JsonNode entry = list.At(i);
    const auto component = ReadEnum<PieceComponent>(entry, COMPONENT_NAMES);
    // A second RandomRotator would turn the piece twice.
    if (std::find(components.begin(), components.end(), component) != components.end()) {
      entry.Fail("the piece already carries " + entry.String());
    }
    components.push_back(component);
  }
  return components;
}

}  // namespace

engine::Mesh ReadMesh(const JsonNode& node) {
  static constexpr std::array<std::string_view, 9> MESH_NAMES = {
      "Cube", "Sphere", "Cylinder", "Capsule", "Cone", "Quad", "Pyramid", "Torus", "Puff"};
  return ReadEnum<engine::Mesh>(node, MESH_NAMES);
}

ShapePiece ReadShapePiece(const JsonNode& node) {
  // Tested before OnlyFields, whose list lacks this field, so that the message gives the reason.
  if (auto components = node.Find("components")) {
    components->Fail(
        "only scenery carries components: this piece is laid again with its cube, and one that "
        "they removed or moved would not come back");
  }
  node.OnlyFields({"mesh", "position", "rotation", "scale", "color"});
  return ReadShape(node);
}

SceneryPiece ReadSceneryPiece(const JsonNode& node) {
  node.OnlyFields({"mesh", "position", "rotation", "scale", "color", "components"});
  SceneryPiece piece{ReadShape(node), {}};
  if (auto components = node.Find("components")) piece.components = ReadComponents(*components);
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

engine::Entity& BuildSceneryPiece(engine::Entity& parent, const SceneryPiece& piece,
                                  const std::string& name) {
  engine::Entity& entity = BuildShapePiece(parent, piece.shape, name);
  // RandomRotator alone needs no collider. RandomRotator with PlatformDown gets one trigger, and
  // so would several touch components together; an empty list gets none.
  const bool touched = std::any_of(
      piece.components.begin(), piece.components.end(),
      [](PieceComponent component) { return component != PieceComponent::RandomRotator; });
  // Every mesh fills the unit box, so the scaled box is the shape's own extent.
  if (touched) entity.AddComponent<engine::Collider>().isTrigger = true;
  for (PieceComponent component : piece.components) {
    // There is no default case: a new PieceComponent needs a case here as well as its name in
    // COMPONENT_NAMES, or it is read but adds nothing.
    switch (component) {
      case PieceComponent::RandomRotator:
        entity.AddComponent<game::RandomRotator>();
        break;
      case PieceComponent::DestroyPlatform:
        entity.AddComponent<game::DestroyPlatform>();
        break;
      case PieceComponent::DestroyPlatformSection:
        entity.AddComponent<game::DestroyPlatformSection>();
        break;
      case PieceComponent::PlatformDown:
        entity.AddComponent<game::PlatformDown>();
        break;
    }
  }
  return entity;
}

engine::Entity& BuildShape(engine::Entity& parent, const std::string& name, engine::Mesh mesh,
                           engine::Vec3 position, engine::Vec3 scale, engine::Color color) {
  // The values follow ShapePiece's field order, and the empty third one is the rotation. A caller
  // that needs a turn sets it on the returned entity, as the magnet's glow does.
  return BuildShapePiece(parent, {mesh, position, {}, scale, color}, name);
}

}  // namespace content
