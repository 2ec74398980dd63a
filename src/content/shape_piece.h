#pragma once

#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/mesh_renderer.h"

namespace engine {
class Entity;
}

namespace content {

class JsonNode;

// One primitive shape of scenery, a face decoration, a pickup or an obstacle model, as a designer
// writes it: {"mesh": "Cone", "position": [...], "rotation": [...], "scale": [...], "color": ...}.
struct ShapePiece {
  engine::Mesh mesh = engine::Mesh::Cube;
  engine::Vec3 position;
  engine::Vec3 rotation;  // Euler degrees
  engine::Vec3 scale = engine::Vec3::One();
  engine::Color color = engine::Color::White();
};

// The track's small components a piece of scenery may carry, written by their class names.
enum class PieceComponent { RandomRotator, DestroyPlatform, DestroyPlatformSection, PlatformDown };

// A piece of a style's scenery: a shape, and the components it carries. Only scenery carries
// them: it is placed once per run and never handed out again, whereas what rides on cubes is
// pooled and laid again, and a piece that one of them removed or moved would not come back whole.
struct SceneryPiece {
  ShapePiece shape;
  std::vector<PieceComponent> components;
};

// Refuses "components", which only scenery may carry.
ShapePiece ReadShapePiece(const JsonNode& node);
// A shape piece with "components": ["RandomRotator", "PlatformDown", ...].
SceneryPiece ReadSceneryPiece(const JsonNode& node);
engine::Mesh ReadMesh(const JsonNode& node);
// A child of parent that draws the piece.
engine::Entity& BuildShapePiece(engine::Entity& parent, const ShapePiece& piece,
                                const std::string& name);
// The piece with its components; those that react to contact get a trigger volume the size of
// the shape.
engine::Entity& BuildSceneryPiece(engine::Entity& parent, const SceneryPiece& piece,
                                  const std::string& name);
// The same for a shape placed by the builders themselves, without turning it.
engine::Entity& BuildShape(engine::Entity& parent, const std::string& name, engine::Mesh mesh,
                           engine::Vec3 position, engine::Vec3 scale, engine::Color color);

}  // namespace content
