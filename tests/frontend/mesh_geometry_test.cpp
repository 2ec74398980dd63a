/*
 * Checks the triangle lists built for the engine's shapes and the welding that turns such a list
 * into an indexed mesh. The parameterised tests run once per shape in ALL_MESHES, first on the raw
 * triangles, then on the shared mesh, which is compared with a freshly built list. Welding is also
 * tried on a small hand-made fan whose result can be counted by eye.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "frontend/mesh_geometry.h"

namespace frontend {
namespace {

using engine::Vec3;

class MeshGeometryTest : public ::testing::TestWithParam<engine::Mesh> {};

// Back faces are culled, so a triangle wound the wrong way would leave a hole in the shape.
TEST_P(MeshGeometryTest, FitsTheUnitBoxWithEveryTriangleWoundOutwards) {
  const std::vector<MeshVertex> vertices = BuildMeshGeometry(GetParam());
  ASSERT_FALSE(vertices.empty());
  // The loop reads three vertices at a time, so a leftover one or two would send it past the end.
  ASSERT_EQ(vertices.size() % 3, 0u);
  Vec3 low{1, 1, 1}, high{-1, -1, -1};
  for (size_t i = 0; i < vertices.size(); i += 3) {
    const Vec3 a = vertices[i].position, b = vertices[i + 1].position, c = vertices[i + 2].position;
    // The cross product points to the side from which the corners run anticlockwise; a triangle
    // without area gives zero and fails too.
    const Vec3 wound = Vec3::Cross(b - a, c - a);
    const Vec3 normals = vertices[i].normal + vertices[i + 1].normal + vertices[i + 2].normal;
    EXPECT_GT(Vec3::Dot(wound, normals), 0) << "triangle " << i / 3;
    for (size_t k = i; k < i + 3; ++k) {
      EXPECT_NEAR(vertices[k].normal.Length(), 1, 1e-3) << "vertex " << k;
      const Vec3 p = vertices[k].position;
      low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
      high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
  }
  // Width and height must fill the box, while depth is only bounded, so a flat shape passes.
  for (float extent : {low.x, low.y, high.x, high.y}) EXPECT_NEAR(std::abs(extent), 0.5f, 0.02f);
  EXPECT_GE(low.z, -0.501f);
  EXPECT_LE(high.z, 0.501f);
}

// Indexed drawing must give back the very triangles, each corner once and every mesh built once.
TEST_P(MeshGeometryTest, TheSharedMeshIsTheSameTrianglesOverDistinctCorners) {
  const std::vector<MeshVertex> triangles = BuildMeshGeometry(GetParam());
  const IndexedMesh& mesh = SharedMesh(GetParam());
  EXPECT_EQ(&mesh, &SharedMesh(GetParam()));
  ASSERT_EQ(mesh.indices.size(), triangles.size());
  // Exact comparison, with no tolerance: welding may merge corners but not move them. Here -0
  // equals 0.
  auto same = [](const MeshVertex& a, const MeshVertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y &&
           a.position.z == b.position.z && a.normal.x == b.normal.x && a.normal.y == b.normal.y &&
           a.normal.z == b.normal.z;
  };
  for (size_t i = 0; i < triangles.size(); ++i) {
    // Stops the test before a bad index is used to read the vertices.
    ASSERT_LT(mesh.indices[i], mesh.vertices.size());
    EXPECT_TRUE(same(mesh.vertices[mesh.indices[i]], triangles[i])) << "corner " << i;
  }
  for (size_t a = 0; a < mesh.vertices.size(); ++a) {
    for (size_t b = a + 1; b < mesh.vertices.size(); ++b) {
      EXPECT_FALSE(same(mesh.vertices[a], mesh.vertices[b])) << "corners " << a << ", " << b;
    }
  }
}

// A smooth shape's corners are shared by the triangles round them, a flat one's only along a face.
TEST(MeshWeldTest, CornersAreSharedOnlyWhereTheNormalsAgree) {
  const Vec3 up{0, 1, 0}, out{0, 0, 1};
  // Nine corners: the fourth repeats the first, the fifth repeats the third, and the last three
  // start anew because their normal differs.
  const std::vector<MeshVertex> fan = {{{0, 0, 0}, up},    {{1, 0, 0}, up},  {{0, 0, 1}, up},
                                       {{-0.f, 0, 0}, up}, {{0, 0, 1}, up},  {{-1, 0, 0}, up},
                                       {{0, 0, 0}, out},   {{1, 0, 0}, out}, {{0, 1, 0}, out}};
  const IndexedMesh mesh = Weld(fan);
  EXPECT_EQ(mesh.vertices.size(), 7u) << "-0 and 0 are one corner; another normal is another";
  EXPECT_EQ(mesh.indices, (std::vector<uint16_t>{0, 1, 2, 0, 2, 3, 4, 5, 6}));
}

// The names follow the numeric order of engine::Mesh, so a new shape needs its name at the same
// place.
std::string ShapeName(const ::testing::TestParamInfo<engine::Mesh>& shape) {
  static const char* const NAMES[] = {"Cube", "Sphere",  "Cylinder", "Capsule", "Cone",
                                      "Quad", "Pyramid", "Torus",    "Puff"};
  return NAMES[static_cast<int>(shape.param)];
}

INSTANTIATE_TEST_SUITE_P(Shapes, MeshGeometryTest, ::testing::ValuesIn(ALL_MESHES), ShapeName);

}  // namespace
}  // namespace frontend
