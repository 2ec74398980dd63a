/*
 * Creates root entities; those made while building_ is set start dormant, so UpdateActivation
 * calls no hooks until the scene manager wakes them.
 */
#include "engine/scene.h"

#include "engine/entity.h"
#include "engine/runtime.h"

namespace engine {

Scene::Scene(Runtime& runtime, std::string name, int buildIndex)
    : runtime_(&runtime), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

Entity& Scene::CreateEntity(std::string name) {
  roots_.push_back(std::unique_ptr<Entity>(new Entity(*this, std::move(name), nullptr, building_)));
  Entity& entity = *roots_.back();
  runtime_->UpdateActivation(entity);
  return entity;
}

}  // namespace engine
