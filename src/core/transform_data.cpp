/*
 * Converts a saved position and rotation to and from nested JSON objects, one number per
 * component. Components are made finite on writing, since a null would fail the whole record on
 * reading.
 */
#include "core/transform_data.h"

#include <nlohmann/json.hpp>

#include "core/record_fields.h"

namespace game {

void to_json(nlohmann::json& json, const TransformData& data) {
  const engine::Vec3& p = data.position;
  const engine::Quat& r = data.rotation;
  auto finite = [](float value) { return RecordFields::Finite(value); };
  json = {{"position", {{"x", finite(p.x)}, {"y", finite(p.y)}, {"z", finite(p.z)}}},
          {"rotation",
           {{"x", finite(r.x)}, {"y", finite(r.y)}, {"z", finite(r.z)}, {"w", finite(r.w)}}}};
}

void from_json(const nlohmann::json& json, TransformData& data) {
  RecordFields::RequireObject(json, "TransformData");
  // Components absent from the JSON keep these defaults: {"position": {"x": 2}} sets x to 2 and
  // leaves y, z and the rotation as constructed.
  data = TransformData{};
  if (auto position = json.find("position"); position != json.end()) {
    RecordFields::RequireObject(*position, "position");
    RecordFields::Read(*position, "x", data.position.x);
    RecordFields::Read(*position, "y", data.position.y);
    RecordFields::Read(*position, "z", data.position.z);
  }
  if (auto rotation = json.find("rotation"); rotation != json.end()) {
    // A rotation that is present but null or not an object fails the record; only a missing one is
    // skipped.
    RecordFields::RequireObject(*rotation, "rotation");
    RecordFields::Read(*rotation, "x", data.rotation.x);
    RecordFields::Read(*rotation, "y", data.rotation.y);
    RecordFields::Read(*rotation, "z", data.rotation.z);
    RecordFields::Read(*rotation, "w", data.rotation.w);
  }
}

}  // namespace game
