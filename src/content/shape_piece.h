#pragma once

#include <string>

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

ShapePiece ReadShapePiece(const JsonNode& node);
engine::Mesh ReadMesh(const JsonNode& node);
// A child of parent that draws the piece.
engine::Entity& BuildShapePiece(engine::Entity& parent, const ShapePiece& piece,
                                const std::string& name);
// The same for a shape placed by the builders themselves, without turning it.
engine::Entity& BuildShape(engine::Entity& parent, const std::string& name, engine::Mesh mesh,
                           engine::Vec3 position, engine::Vec3 scale, engine::Color color);

}  // namespace content
