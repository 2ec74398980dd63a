#include "frontend/mesh_geometry.h"

#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

namespace frontend {
namespace {

using engine::Vec3;

constexpr float PI = std::numbers::pi_v<float>;
constexpr int ROUND_SEGMENTS = 20;

class Builder {
 public:
  // Adds a triangle, turning it round when its winding disagrees with the outward direction.
  void Triangle(MeshVertex a, MeshVertex b, MeshVertex c, Vec3 outward) {
    if (Vec3::Dot(Vec3::Cross(b.position - a.position, c.position - a.position), outward) < 0) {
      std::swap(b, c);
    }
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
  }
  void FlatTriangle(Vec3 a, Vec3 b, Vec3 c, Vec3 outward) {
    Vec3 n = outward.Normalized();
    Triangle({a, n}, {b, n}, {c, n}, n);
  }
  void FlatQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward) {
    FlatTriangle(a, b, c, outward);
    FlatTriangle(a, c, d, outward);
  }
  // A smooth quad whose corners carry their own normals.
  void SmoothQuad(MeshVertex a, MeshVertex b, MeshVertex c, MeshVertex d) {
    Vec3 outward = a.normal + b.normal + c.normal + d.normal;
    Triangle(a, b, c, outward);
    Triangle(a, c, d, outward);
  }

  std::vector<MeshVertex> vertices;
};

Vec3 Ring(float angle, float radius, float y) {
  return {std::cos(angle) * radius, y, std::sin(angle) * radius};
}

void Cube(Builder& b) {
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {-1.f, 1.f}) {
      Vec3 n, u, v;
      (&n.x)[axis] = sign;
      (&u.x)[(axis + 1) % 3] = 0.5f;
      (&v.x)[(axis + 2) % 3] = 0.5f;
      Vec3 centre = n * 0.5f;
      b.FlatQuad(centre - u - v, centre + u - v, centre + u + v, centre - u + v, n);
    }
  }
}

// A surface of revolution about y from a profile of (radius, height, normal radius, normal y).
void Lathe(Builder& b, const std::vector<float>& profile, int segments = ROUND_SEGMENTS) {
  const size_t rows = profile.size() / 4;
  for (int s = 0; s < segments; ++s) {
    float a0 = 2 * PI * static_cast<float>(s) / static_cast<float>(segments);
    // The last segment ends on the first one's angle exactly, so the seam's corners are shared.
    float a1 = 2 * PI * static_cast<float>((s + 1) % segments) / static_cast<float>(segments);
    for (size_t r = 0; r + 1 < rows; ++r) {
      const float* p = &profile[r * 4];
      const float* q = &profile[(r + 1) * 4];
      auto vertex = [](float angle, const float* row) {
        Vec3 normal = Ring(angle, row[2], row[3]).Normalized();
        return MeshVertex{Ring(angle, row[0], row[1]), normal};
      };
      MeshVertex a = vertex(a0, p), bb = vertex(a1, p), c = vertex(a1, q), d = vertex(a0, q);
      // A row of zero radius makes triangles out of the quad; the degenerate half is dropped.
      if (p[0] > 1e-6f) b.Triangle(a, bb, c, a.normal + bb.normal + c.normal);
      if (q[0] > 1e-6f) b.Triangle(a, c, d, a.normal + c.normal + d.normal);
    }
  }
}

void Disc(Builder& b, float y, float radius, float facing) {
  for (int s = 0; s < ROUND_SEGMENTS; ++s) {
    float a0 = 2 * PI * static_cast<float>(s) / ROUND_SEGMENTS;
    float a1 = 2 * PI * static_cast<float>((s + 1) % ROUND_SEGMENTS) / ROUND_SEGMENTS;
    b.FlatTriangle({0, y, 0}, Ring(a0, radius, y), Ring(a1, radius, y), {0, facing, 0});
  }
}

void Sphere(Builder& b, float radius, float yStretch, float yOffset, float from, float to, int rows,
            int segments = ROUND_SEGMENTS) {
  std::vector<float> profile;
  for (int r = 0; r <= rows; ++r) {
    float polar = from + (to - from) * static_cast<float>(r) / static_cast<float>(rows);
    float ring = std::sin(polar), height = -std::cos(polar);
    // sin(pi) in floats is not quite 0: a pole is one corner, not a ring of near-equal ones.
    if (std::abs(ring) < 1e-6f) ring = 0;
    // The normal of a stretched sphere leans by the inverse stretch.
    profile.insert(profile.end(),
                   {ring * radius, height * radius * yStretch + yOffset, ring, height / yStretch});
  }
  Lathe(b, profile, segments);
}

void Torus(Builder& b) {
  constexpr float MAJOR = 0.35f, MINOR = 0.15f;
  constexpr int TUBE = 10;
  for (int s = 0; s < ROUND_SEGMENTS * 2; ++s) {
    for (int t = 0; t < TUBE; ++t) {
      auto vertex = [](int si, int ti) {
        float around =
            2 * PI * static_cast<float>(si % (ROUND_SEGMENTS * 2)) / (ROUND_SEGMENTS * 2);
        float tube = 2 * PI * static_cast<float>(ti % TUBE) / TUBE;
        Vec3 centre{std::cos(around) * MAJOR, std::sin(around) * MAJOR, 0};
        Vec3 normal{std::cos(around) * std::cos(tube), std::sin(around) * std::cos(tube),
                    std::sin(tube)};
        return MeshVertex{centre + normal * MINOR, normal};
      };
      b.SmoothQuad(vertex(s, t), vertex(s + 1, t), vertex(s + 1, t + 1), vertex(s, t + 1));
    }
  }
}

}  // namespace

std::vector<MeshVertex> BuildMeshGeometry(engine::Mesh mesh) {
  Builder b;
  switch (mesh) {
    case engine::Mesh::Cube:
      Cube(b);
      break;
    case engine::Mesh::Sphere:
      Sphere(b, 0.5f, 1, 0, 0, PI, 12);
      break;
    case engine::Mesh::Puff:
      // A fifth of a sphere's triangles: a hundred clouds cost a software renderer little.
      Sphere(b, 0.5f, 1, 0, 0, PI, 6, 8);
      break;
    case engine::Mesh::Cylinder:
      Lathe(b, {0.5f, -0.5f, 1, 0, 0.5f, 0.5f, 1, 0});
      Disc(b, 0.5f, 0.5f, 1);
      Disc(b, -0.5f, 0.5f, -1);
      break;
    case engine::Mesh::Capsule:
      // A pill as wide as the unit box: rounded ends a quarter tall around a straight middle.
      Sphere(b, 0.5f, 0.5f, -0.25f, 0, PI / 2, 6);
      Lathe(b, {0.5f, -0.25f, 1, 0, 0.5f, 0.25f, 1, 0});
      Sphere(b, 0.5f, 0.5f, 0.25f, PI / 2, PI, 6);
      break;
    case engine::Mesh::Cone:
      // The side's normal leans up by the slope: out 1, up 0.5 for a cone as tall as it is wide.
      Lathe(b, {0.5f, -0.5f, 1, 0.5f, 0, 0.5f, 1, 0.5f});
      Disc(b, -0.5f, 0.5f, -1);
      break;
    case engine::Mesh::Quad: {
      // In cells: quads are the ground and the backdrop, whose colouring is worked out per vertex.
      constexpr int CELLS = 16;
      auto at = [](int i) { return -0.5f + static_cast<float>(i) / CELLS; };
      for (int y = 0; y < CELLS; ++y) {
        for (int x = 0; x < CELLS; ++x) {
          b.FlatQuad({at(x), at(y), 0}, {at(x + 1), at(y), 0}, {at(x + 1), at(y + 1), 0},
                     {at(x), at(y + 1), 0}, {0, 0, -1});
        }
      }
      break;
    }
    case engine::Mesh::Pyramid: {
      const Vec3 apex{0, 0.5f, 0};
      const Vec3 corners[4] = {
          {-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, 0.5f}, {-0.5f, -0.5f, 0.5f}};
      for (int i = 0; i < 4; ++i) {
        Vec3 a = corners[i], c = corners[(i + 1) % 4];
        Vec3 outward = Vec3::Cross(c - a, apex - a);
        Vec3 middle = (a + c) * 0.5f;
        if (Vec3::Dot(outward, middle) < 0) outward = -outward;
        b.FlatTriangle(a, c, apex, outward);
      }
      b.FlatQuad(corners[0], corners[1], corners[2], corners[3], {0, -1, 0});
      break;
    }
    case engine::Mesh::Torus:
      Torus(b);
      break;
  }
  return std::move(b.vertices);
}

IndexedMesh Weld(const std::vector<MeshVertex>& triangles) {
  IndexedMesh mesh;
  mesh.indices.reserve(triangles.size());
  // Adding zero makes -0 and 0 one key: a pole's corners differ only in the sign of a zero.
  using Key = std::tuple<float, float, float, float, float, float>;
  std::map<Key, uint16_t> seen;
  for (const MeshVertex& v : triangles) {
    const Key key{v.position.x + 0.f, v.position.y + 0.f, v.position.z + 0.f,
                  v.normal.x + 0.f,   v.normal.y + 0.f,   v.normal.z + 0.f};
    auto [at, added] = seen.try_emplace(key, static_cast<uint16_t>(mesh.vertices.size()));
    if (added) mesh.vertices.push_back(v);
    mesh.indices.push_back(at->second);
  }
  return mesh;
}

const IndexedMesh& SharedMesh(engine::Mesh mesh) {
  static const std::array<IndexedMesh, MESH_KINDS> meshes = [] {
    std::array<IndexedMesh, MESH_KINDS> built;
    for (engine::Mesh kind : ALL_MESHES) {
      built[static_cast<size_t>(kind)] = Weld(BuildMeshGeometry(kind));
    }
    return built;
  }();
  return meshes[static_cast<size_t>(mesh)];
}

}  // namespace frontend
