#pragma once

#include "engine/component.h"
#include "engine/entity.h"
#include "engine/object.h"
#include "engine/runtime.h"

namespace game {

// Gives a component type one registered instance, reached through Instance(). A second instance
// created while the first still exists destroys its whole entity (at the end of the frame, so the
// rest of a subclass's OnCreate still runs). A destroyed instance counts as none.
template <class T>
class Singleton : public engine::Component {
 public:
  static T* Instance() { return instance.Get(); }

  // Overrides call this, most of them first.
  void OnCreate() override {
    T* registered = instance.Get();
    if (registered && registered != this) {
      GetRuntime().Destroy(GetEntity());
      return;
    }
    instance = static_cast<T*>(this);
  }

 private:
  static inline engine::Ref<T> instance;
};

}  // namespace game
