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
  ASSERT_EQ(vertices.size() % 3, 0u);
  Vec3 low{1, 1, 1}, high{-1, -1, -1};
  for (size_t i = 0; i < vertices.size(); i += 3) {
    const Vec3 a = vertices[i].position, b = vertices[i + 1].position, c = vertices[i + 2].position;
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
  for (float extent : {low.x, low.y, high.x, high.y}) EXPECT_NEAR(std::abs(extent), 0.5f, 0.02f);
  EXPECT_GE(low.z, -0.501f);
  EXPECT_LE(high.z, 0.501f);
}

std::string ShapeName(const ::testing::TestParamInfo<engine::Mesh>& shape) {
  static const char* const NAMES[] = {"Cube", "Sphere",  "Cylinder", "Capsule", "Cone",
                                      "Quad", "Pyramid", "Torus",    "Puff"};
  return NAMES[static_cast<int>(shape.param)];
}

INSTANTIATE_TEST_SUITE_P(Shapes, MeshGeometryTest, ::testing::ValuesIn(ALL_MESHES), ShapeName);

}  // namespace
}  // namespace frontend
