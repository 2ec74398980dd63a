#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/transform.h"

namespace game {

// The part of the world character's transform that is saved: where it stands and which way it
// faces.
struct TransformData {
  engine::Vec3 position;
  engine::Quat rotation;

  static TransformData Of(const engine::Transform& transform) {
    return {transform.Position(), transform.Rotation()};
  }
  friend bool operator==(const TransformData&, const TransformData&) = default;
};

void to_json(nlohmann::json& json, const TransformData& data);
void from_json(const nlohmann::json& json, TransformData& data);

}  // namespace game
