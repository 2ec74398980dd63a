/*
 * Keeps the tree of entities and its back-links in step. Ownership lies in two kinds of list, a
 * parent's children_ and a scene's roots_, and a move shifts the owning pointer between them
 * before the raw parent, scene and transform links follow. Creating a child, switching an entity
 * on or off and reparenting all end in Runtime::UpdateActivation, once the tree is consistent
 * again.
 */
#include "engine/entity.h"

#include <fmt/format.h>
#include <algorithm>

#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene.h"

namespace engine {

Entity::Entity(Scene& scene, std::string entityName, Entity* parent, bool dormant)
    : name(std::move(entityName)),
      dormant_(dormant),
      transform_(*this),
      scene_(&scene),
      parent_(parent) {
  if (parent) transform_.parent_ = &parent->transform_;
  ++scene.GetRuntime().entityCount_;
  ++scene.GetRuntime().entitiesCreated_;
}

Entity::~Entity() {
  // Children first, then components, so nothing meets a half-destroyed parent.
  children_.clear();
  components_.clear();
  // The count is reached through scene_, so the scene must outlive its entities' destructors.
  --scene_->GetRuntime().entityCount_;
}

Runtime& Entity::GetRuntime() const {
  return scene_->GetRuntime();
}

Entity& Entity::CreateChild(std::string childName) {
  children_.push_back(
      std::unique_ptr<Entity>(new Entity(*scene_, std::move(childName), this, false)));
  Entity& child = *children_.back();
  GetRuntime().UpdateActivation(child);
  return child;
}

Entity* Entity::FindChild(std::string_view childName) const {
  for (const auto& child : children_) {
    if (child->name == childName) return child.get();
  }
  return nullptr;
}

void Entity::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  GetRuntime().UpdateActivation(*this);
}

// The walk starts at the other entity itself, so an entity counts as its own ancestor and
// SetParent also refuses to put it under itself.
bool Entity::IsAncestorOf(const Entity& other) const {
  for (const Entity* e = &other; e; e = e->parent_) {
    if (e == this) return true;
  }
  return false;
}

void Entity::SetParent(Entity* parent, bool keepWorldPose) {
  if (parent == parent_) return;
  if (parent && IsAncestorOf(*parent)) {
    Log::Error(
        fmt::format("Cannot move '{}' under '{}', which lies inside it", name, parent->name));
    return;
  }
  // Read the world pose while the old parent link still stands; the links change below.
  Vec3 position = transform_.Position();
  Quat rotation = transform_.Rotation();
  auto& from = parent_ ? parent_->children_ : scene_->roots_;
  auto it =
      std::find_if(from.begin(), from.end(), [this](const auto& e) { return e.get() == this; });
  // Take ownership out before erasing, or the erase would destroy this entity.
  std::unique_ptr<Entity> self = std::move(*it);
  from.erase(it);
  if (parent) {
    parent->children_.push_back(std::move(self));
    if (parent->scene_ != scene_) MoveToScene(*parent->scene_);
  } else {
    scene_->roots_.push_back(std::move(self));
  }
  parent_ = parent;
  transform_.parent_ = parent ? &parent->transform_ : nullptr;
  transform_.MarkMoved();
  if (keepWorldPose) {
    transform_.SetPosition(position);
    transform_.SetRotation(rotation);
  }
  GetRuntime().UpdateActivation(*this);
}

void Entity::MoveToScene(Scene& scene) {
  scene_ = &scene;
  for (auto& child : children_) child->MoveToScene(scene);
}

void Entity::KeepAcrossSceneLoads() {
  if (parent_) SetParent(nullptr);
  Scene& kept = GetRuntime().Scenes().KeptScene();
  if (scene_ == &kept) return;
  auto& roots = scene_->roots_;
  auto it =
      std::find_if(roots.begin(), roots.end(), [this](const auto& e) { return e.get() == this; });
  // The early return above guarantees two different lists, so this push cannot invalidate the
  // iterator.
  kept.roots_.push_back(std::move(*it));
  roots.erase(it);
  MoveToScene(kept);
}

void Entity::Attach(std::unique_ptr<Component> component, uint8_t hooks) {
  component->entity_ = this;
  component->transform_ = &transform_;
  component->hooks_ = hooks;
  components_.push_back(std::move(component));
  // Activation comes last, when the back-links are set and GetComponent can already find the
  // newcomer.
  if (activeInHierarchy_) GetRuntime().ActivateComponent(*components_.back());
}

}  // namespace engine
