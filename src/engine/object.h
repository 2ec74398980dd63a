#pragma once

#include <memory>
#include <string>
#include <type_traits>

namespace engine {

// Base of everything the runtime owns and others only refer to. Its life token expires the moment
// the object is destroyed, which is how every Ref to it learns that it is gone. The token is made
// when first asked for: most of a pooled cube's entities and components are never referred to.
class Object {
 public:
  struct Life {};

  Object() = default;
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::weak_ptr<const Life> LifeToken() const {
    if (!life_) life_ = std::make_shared<Life>();
    return life_;
  }

 private:
  mutable std::shared_ptr<Life> life_;
};

// A non-owning reference that reads as empty once its target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: an empty reference reads as none
  Ref(T* target) {        // NOLINT: references are taken from plain pointers everywhere
    if (target) {
      target_ = target;
      life_ = static_cast<const Object*>(target)->LifeToken();
    }
  }
  Ref(T& target) : Ref(&target) {}  // NOLINT
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT

  T* Get() const { return life_.expired() ? nullptr : target_; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() { *this = Ref(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  T* target_ = nullptr;
  std::weak_ptr<const Object::Life> life_;
};

}  // namespace engine
