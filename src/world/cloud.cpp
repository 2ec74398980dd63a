#include "world/cloud.h"

#include <memory>
#include <utility>

#include "engine/entity.h"
#include "engine/material.h"
#include "engine/mesh_renderer.h"
#include "engine/runtime.h"
#include "platform/tween.h"

namespace game {

void Cloud::OnCreate() {
  mesh = GetComponent<engine::MeshRenderer>();
}

void Cloud::Activate(engine::Vec3 camOrigin, bool invokeEvents) {
  platform::TweenService& tweens = platform::TweenService::Get();
  if (engine::MeshRenderer* renderer = mesh.Get()) {
    platform::TweenOptions fade;
    fade.link = this;
    tweens.Fade(OwnMaterial(*renderer), 0, DURATION, std::move(fade));
  }
  const engine::Vec3 at = GetTransform().Position();
  const engine::Vec3 drift{at.x - camOrigin.x, 0, at.z - camOrigin.z};
  platform::TweenOptions move;
  move.link = this;
  if (invokeEvents) move.onComplete = [this] { OnDriftComplete(); };
  // The end is a world position given as the local one: the same while the fog's parents sit at
  // the origin unturned and unscaled, as the island's do.
  tweens.LocalMove(GetTransform(), at + drift * DISTANCE, DURATION, std::move(move));
}

void Cloud::OnDriftComplete() {
  OnComplete.Raise(*this);
  SelfDestruct();
}

void Cloud::SelfDestruct() {
  engine::Entity& entity = GetEntity();
  // The engine destroys at the end of the frame, after drawing; a fog cleared by a scene load's
  // restore would otherwise still be seen for a frame.
  entity.SetActive(false);
  GetRuntime().Destroy(entity);
}

// A material shared with other renderers is copied first, so the fade reaches this cloud alone.
engine::Material& Cloud::OwnMaterial(engine::MeshRenderer& renderer) {
  std::shared_ptr<engine::Material>& material = renderer.material;
  if (!material) {
    material = std::make_shared<engine::Material>();
  } else if (material.use_count() > 1) {
    auto own = std::make_shared<engine::Material>();
    own->color = material->color;
    own->secondaryColor = material->secondaryColor;
    material = std::move(own);
  }
  return *material;
}

}  // namespace game
