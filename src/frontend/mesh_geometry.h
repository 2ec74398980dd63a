#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/vector.h"
#include "engine/mesh_renderer.h"

namespace frontend {

struct MeshVertex {
  engine::Vec3 position;
  engine::Vec3 normal;
};

// The triangles of each primitive shape, every one fitting the unit box around its origin (a cube
// of side 1, a sphere of diameter 1, upright shapes 1 tall; the quad is 1 x 1 facing -z, towards a
// camera behind it). Triangles are wound so that their normal by the right-hand rule points out.
std::vector<MeshVertex> BuildMeshGeometry(engine::Mesh mesh);

// A shape as it is drawn: each corner once, shared by the triangles that meet there with the same
// normal, so a vertex is transformed once however many triangles use it.
struct IndexedMesh {
  std::vector<MeshVertex> vertices;
  std::vector<uint16_t> indices;  // three to a triangle, wound as BuildMeshGeometry winds them
};

// The triangles given, with equal corners made one.
IndexedMesh Weld(const std::vector<MeshVertex>& triangles);
// Each shape's indexed mesh, built on first use and shared by every renderer after.
const IndexedMesh& SharedMesh(engine::Mesh mesh);

inline constexpr engine::Mesh ALL_MESHES[] = {
    engine::Mesh::Cube,    engine::Mesh::Sphere, engine::Mesh::Cylinder,
    engine::Mesh::Capsule, engine::Mesh::Cone,   engine::Mesh::Quad,
    engine::Mesh::Pyramid, engine::Mesh::Torus,  engine::Mesh::Puff};
inline constexpr int MESH_KINDS = 9;

}  // namespace frontend
