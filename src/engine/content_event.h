#pragma once

#include <functional>

#include "engine/event.h"

namespace engine {

// The event of a button, slider, popup or interactable that designers wire in the content. Content
// listeners stay for the object's life; code adds and removes its own, and RemoveAllListeners
// clears only those. Invoke calls the content listeners first, then the code-added ones.
template <class... Args>
class ContentEvent {
 public:
  void AddContentListener(const Object* owner, std::function<void(Args...)> listener) {
    content_.Subscribe(owner, std::move(listener));
  }

  template <class C>
  void AddListener(C* object, void (C::*method)(Args...)) {
    code_.Subscribe(object, method);
  }
  template <class C>
  void RemoveListener(C* object, void (C::*method)(Args...)) {
    code_.Unsubscribe(object, method);
  }
  SubscriptionId AddListener(const Object* owner, std::function<void(Args...)> listener) {
    return code_.Subscribe(owner, std::move(listener));
  }
  void RemoveListener(SubscriptionId id) { code_.Unsubscribe(id); }
  void RemoveAllListeners() { code_.Clear(); }

  void Invoke(Args... args) {
    content_.Raise(args...);
    code_.Raise(args...);
  }

  int ContentListenerCount() const { return content_.Count(); }
  int ListenerCount() const { return code_.Count(); }

 private:
  Event<Args...> content_;
  Event<Args...> code_;
};

}  // namespace engine
