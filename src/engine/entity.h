#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace engine {

class Runtime;
class Scene;

// A node of the scene graph: a transform, components and children, all owned by it.
class Entity : public Object {
 public:
  ~Entity() override;

  std::string name;
  // Always a literal: a tag names the kind of entity some code looks for ("MainCamera").
  std::string_view tag = "Untagged";
  int layer = 0;

 private:
  // Here, in the room the transform's alignment leaves after the layer: a pooled cube is some
  // twenty entities, and these bytes bring each under the next size the allocator hands out.
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  // Set while a template or scene is being built: no hooks run until the build is complete.
  bool dormant_ = false;
  bool destroyRequested_ = false;

 public:
  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }
  Scene& GetScene() const { return *scene_; }
  Runtime& GetRuntime() const;

  Entity* GetParent() const { return parent_; }
  // Moves the entity under another parent (none: to the root of its scene). Keeping the world pose
  // changes the local one. Refused when the new parent lies inside this entity.
  void SetParent(Entity* parent, bool keepWorldPose = true);
  Entity& CreateChild(std::string childName);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Entity& GetChild(int index) const { return *children_.at(index); }
  Entity* FindChild(std::string_view childName) const;

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool IsDestroyRequested() const { return destroyRequested_; }
  // Moves the entity (as a root) into the scene that survives scene loads.
  void KeepAcrossSceneLoads();

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    Attach(std::move(component), Component::HooksOf<T>());
    return added;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& component : components_) {
      if (auto* match = dynamic_cast<T*>(component.get())) return match;
    }
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& component : components_) {
      if (auto* match = dynamic_cast<T*>(component.get())) out.push_back(match);
    }
  }
  // Depth first, this entity first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : children_) {
      if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents(out);
    for (const auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
  }
  // This entity first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const Entity* e = this; e; e = e->parent_) {
      if (T* found = e->GetComponent<T>()) return found;
    }
    return nullptr;
  }
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  Component& GetComponentAt(int index) const { return *components_.at(index); }

 private:
  friend class Runtime;
  friend class Scene;
  friend class SceneManager;
  Entity(Scene& scene, std::string entityName, Entity* parent, bool dormant);
  void Attach(std::unique_ptr<Component> component, uint8_t hooks);
  void MoveToScene(Scene& scene);
  bool IsAncestorOf(const Entity& other) const;

  Transform transform_;
  Scene* scene_;
  Entity* parent_;
  std::vector<std::unique_ptr<Entity>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
  return entity_->GetComponent<T>();
}

}  // namespace engine
