/*
 * Builds rotations from Euler angles, an axis and angle or a viewing direction, blends and
 * measures them, and applies them to vectors. Callers deal in degrees; the trigonometry runs in
 * radians. Slerp and Angle both allow for q and -q being the same rotation.
 */
#include "engine/math/quaternion.h"

#include <algorithm>
#include <numbers>

namespace engine {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;
constexpr float kRadToDeg = 180.f / std::numbers::pi_v<float>;

// fmod keeps the sign, so -90 becomes 270. A tiny negative angle can round up to exactly 360,
// which the last line turns into 0.
float Wrap360(float degrees) {
  float wrapped = std::fmod(degrees, 360.f);
  if (wrapped < 0) wrapped += 360.f;
  return wrapped >= 360.f ? 0.f : wrapped;
}

}  // namespace

Quat Quat::Euler(Vec3 degrees) {
  auto axis = [](float angle, Vec3 a) {
    float half = angle * kDegToRad * 0.5f;
    float s = std::sin(half);
    return Quat{a.x * s, a.y * s, a.z * s, std::cos(half)};
  };
  // The rightmost factor acts first: roll about z, then pitch about x, then yaw about y.
  // EulerAngles relies on this order.
  return axis(degrees.y, Vec3::Up()) * axis(degrees.x, Vec3::Right()) *
         axis(degrees.z, Vec3::Forward());
}

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  Vec3 n = axis.Normalized();
  float half = degrees * kDegToRad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.Normalized();
  if (f.SqrLength() < 1e-12f) return Identity();
  Vec3 r = Vec3::Cross(up, f).Normalized();
  // With up parallel to forward the cross product vanishes, so another reference axis is tried.
  if (r.SqrLength() < 1e-12f) r = Vec3::Cross(Vec3::Forward(), f).Normalized();
  Vec3 u = Vec3::Cross(f, r);
  // Columns r, u, f of the rotation matrix to a quaternion.
  float trace = r.x + u.y + f.z;
  Quat q;
  // Each branch divides by four times a component known to be large. A half turn about y has trace
  // -1 and takes the third branch: s is 4 and q is (0, 1, 0, 0).
  if (trace > 0) {
    float s = std::sqrt(trace + 1.f) * 2.f;
    q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
  } else if (r.x > u.y && r.x > f.z) {
    float s = std::sqrt(1.f + r.x - u.y - f.z) * 2.f;
    q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
  } else if (u.y > f.z) {
    float s = std::sqrt(1.f + u.y - r.x - f.z) * 2.f;
    q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
  } else {
    float s = std::sqrt(1.f + f.z - r.x - u.y) * 2.f;
    q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
  }
  return q.Normalized();
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
  float dot = Dot(a, b);
  // Flipping one end keeps its rotation but takes the shorter way round.
  if (dot < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    dot = -dot;
  }
  // Nearly equal rotations would divide by a sine close to zero, so blend linearly instead.
  if (dot > 0.9995f) {
    Quat q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
           a.w + (b.w - a.w) * t};
    return q.Normalized();
  }
  float theta = std::acos(std::clamp(dot, -1.f, 1.f));
  float sinTheta = std::sin(theta);
  float wa = std::sin((1 - t) * theta) / sinTheta;
  float wb = std::sin(t * theta) / sinTheta;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Quat::Angle(Quat a, Quat b) {
  float dot = std::min(std::abs(Dot(a.Normalized(), b.Normalized())), 1.f);
  return dot > 1.f - 1e-7f ? 0.f : 2.f * std::acos(dot) * kRadToDeg;
}

Quat Quat::Normalized() const {
  float length = std::sqrt(x * x + y * y + z * z + w * w);
  if (length < 1e-12f) return Identity();
  return {x / length, y / length, z / length, w / length};
}

Vec3 Quat::EulerAngles() const {
  Quat q = Normalized();
  float m02 = 2 * (q.x * q.z + q.w * q.y);
  float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
  float m10 = 2 * (q.x * q.y + q.w * q.z);
  float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
  float m12 = 2 * (q.y * q.z - q.w * q.x);
  float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
  float m20 = 2 * (q.x * q.z - q.w * q.y);
  float sinX = std::clamp(-m12, -1.f, 1.f);
  Vec3 e;
  // Pitch comes back within 90 degrees of level, so Euler(100, 0, 0) reads as about (80, 180,
  // 180).
  e.x = std::asin(sinX) * kRadToDeg;
  if (std::abs(sinX) < 0.99999f) {
    e.y = std::atan2(m02, m22) * kRadToDeg;
    e.z = std::atan2(m10, m11) * kRadToDeg;
  } else {
    // Looking straight up or down: the roll folds into the yaw.
    e.y = std::atan2(-m20, m00) * kRadToDeg;
    e.z = 0;
  }
  return {Wrap360(e.x), Wrap360(e.y), Wrap360(e.z)};
}

// Expands q * v * conjugate(q) into two cross products; this holds only for a unit quaternion.
Vec3 operator*(Quat q, Vec3 v) {
  Vec3 u{q.x, q.y, q.z};
  Vec3 t = Vec3::Cross(u, v) * 2.f;
  return v + t * q.w + Vec3::Cross(u, t);
}

}  // namespace engine
