#pragma once

#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/static_state.h"

namespace engine {

// Identifies a subscription made with a lambda, so it can be removed again.
struct SubscriptionId {
  uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(SubscriptionId, SubscriptionId) = default;
};

// A typed list of callbacks. Subscribing and unsubscribing go by identity: a member function bound
// to an object equals the same binding made again. A raise calls the callbacks that were subscribed
// when it began, in subscription order, also one unsubscribed meanwhile, but never one whose owner
// has been destroyed. A callback that fails is logged and the raise goes on with the next.
template <class... Args>
class Event {
 public:
  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  template <class C>
  void Subscribe(C* object, void (C::*method)(Args...)) {
    Entry entry = MakeEntry(object, method);
    Add(std::move(entry));
  }
  template <class C>
  void Unsubscribe(C* object, void (C::*method)(Args...)) {
    Entry probe = MakeEntry(object, method);
    Remove([&](const Entry& e) {
      return e.lambdaId == 0 && e.object == probe.object && SameMethod(e, probe);
    });
  }

  void Subscribe(void (*function)(Args...)) { Add(MakeEntry(function)); }
  void Unsubscribe(void (*function)(Args...)) {
    Entry probe = MakeEntry(function);
    Remove([&](const Entry& e) {
      return e.lambdaId == 0 && e.object == nullptr && SameMethod(e, probe);
    });
  }

  // A callable with an owner: it is never called once the owner is destroyed.
  SubscriptionId Subscribe(const Object* owner, std::function<void(Args...)> callback) {
    Entry entry;
    entry.lambdaId = ++nextLambdaId_;
    entry.callable = std::make_unique<std::function<void(Args...)>>(std::move(callback));
    entry.invoke = &InvokeCallable;
    if (owner) {
      entry.owner = owner->LifeToken();
      entry.hasOwner = true;
    }
    SubscriptionId id{entry.lambdaId};
    Add(std::move(entry));
    return id;
  }
  void Unsubscribe(SubscriptionId id) {
    if (id) Remove([&](const Entry& e) { return e.lambdaId == id.value; });
  }

  void Raise(Args... args) {
    const uint64_t raiseStamp = ++clock_;
    const size_t count = entries_.size();
    ++raiseDepth_;
    for (size_t i = 0; i < count; ++i) {
      const Entry& entry = entries_[i];
      if (entry.addedAt > raiseStamp || entry.removedAt < raiseStamp) continue;
      if (entry.hasOwner && entry.owner.expired()) continue;
      // Copy what the call needs: the callback may subscribe and grow the list.
      Invoker invoke = entry.invoke;
      const void* object = entry.object;
      MethodBytes method = entry.method;
      const std::function<void(Args...)>* callable = entry.callable.get();
      try {
        invoke(object, method, callable, args...);
      } catch (const std::exception& failure) {
        Log::Error(failure.what());
      }
    }
    if (--raiseDepth_ == 0 && hasRemovals_) Compact();
  }

  int Count() const {
    int live = 0;
    for (const Entry& e : entries_) live += e.removedAt == kNever ? 1 : 0;
    return live;
  }
  void Clear() {
    if (raiseDepth_ > 0) {
      for (Entry& e : entries_) MarkRemoved(e);
    } else {
      entries_.clear();
      hasRemovals_ = false;
    }
  }

 private:
  static constexpr uint64_t kNever = UINT64_MAX;
  struct AnyClass {};
  struct MethodBytes {
    alignas(void*) unsigned char bytes[sizeof(void(AnyClass::*)())];
  };
  using Invoker = void (*)(const void*, const MethodBytes&, const std::function<void(Args...)>*,
                           Args&...);

  struct Entry {
    const void* object = nullptr;
    MethodBytes method{};
    uint64_t lambdaId = 0;
    Invoker invoke = nullptr;
    std::unique_ptr<std::function<void(Args...)>> callable;
    std::weak_ptr<const Object::Life> owner;
    bool hasOwner = false;
    uint64_t addedAt = 0;
    uint64_t removedAt = kNever;
  };

  template <class C>
  static Entry MakeEntry(C* object, void (C::*method)(Args...)) {
    static_assert(sizeof(method) <= sizeof(MethodBytes), "member function pointer too large");
    Entry entry;
    entry.object = object;
    std::memcpy(&entry.method, &method, sizeof(method));
    entry.invoke = [](const void* target, const MethodBytes& bytes,
                      const std::function<void(Args...)>*, Args&... args) {
      void (C::*bound)(Args...);
      std::memcpy(&bound, &bytes, sizeof(bound));
      (static_cast<C*>(const_cast<void*>(target))->*bound)(args...);
    };
    if constexpr (std::is_base_of_v<Object, C>) {
      if (object) {
        entry.owner = static_cast<const Object*>(object)->LifeToken();
        entry.hasOwner = true;
      }
    }
    return entry;
  }

  static Entry MakeEntry(void (*function)(Args...)) {
    Entry entry;
    std::memcpy(&entry.method, &function, sizeof(function));
    entry.invoke = [](const void*, const MethodBytes& bytes, const std::function<void(Args...)>*,
                      Args&... args) {
      void (*bound)(Args...);
      std::memcpy(&bound, &bytes, sizeof(bound));
      bound(args...);
    };
    return entry;
  }

  static void InvokeCallable(const void*, const MethodBytes&,
                             const std::function<void(Args...)>* callable, Args&... args) {
    (*callable)(args...);
  }

  static bool SameMethod(const Entry& a, const Entry& b) {
    return std::memcmp(&a.method, &b.method, sizeof(MethodBytes)) == 0;
  }

  void Add(Entry entry) {
    entry.addedAt = ++clock_;
    entries_.push_back(std::move(entry));
  }

  // Removes the latest matching live subscription, as a delegate list does.
  template <class Match>
  void Remove(Match match) {
    for (size_t i = entries_.size(); i-- > 0;) {
      Entry& e = entries_[i];
      if (e.removedAt != kNever || !match(e)) continue;
      MarkRemoved(e);
      if (raiseDepth_ == 0) Compact();
      return;
    }
  }

  void MarkRemoved(Entry& e) {
    if (e.removedAt != kNever) return;
    e.removedAt = ++clock_;
    hasRemovals_ = true;
  }

  void Compact() {
    std::erase_if(entries_, [](const Entry& e) { return e.removedAt != kNever; });
    hasRemovals_ = false;
  }

  std::vector<Entry> entries_;
  uint64_t clock_ = 0;
  uint64_t nextLambdaId_ = 0;
  int raiseDepth_ = 0;
  bool hasRemovals_ = false;
};

// A process-wide event: declared static, it loses its subscribers when a new Runtime starts.
template <class... Args>
class StaticEvent : public Event<Args...> {
 public:
  StaticEvent() {
    StaticState::Register([this] { this->Clear(); });
  }
};

// Keeps one member-function subscription for as long as it lives.
template <class... Args>
class ScopedSubscription {
 public:
  ScopedSubscription() = default;
  ScopedSubscription(Event<Args...>& event, SubscriptionId id) : event_(&event), id_(id) {}
  ~ScopedSubscription() { Reset(); }
  ScopedSubscription(ScopedSubscription&& other) noexcept { *this = std::move(other); }
  ScopedSubscription& operator=(ScopedSubscription&& other) noexcept {
    Reset();
    event_ = std::exchange(other.event_, nullptr);
    id_ = std::exchange(other.id_, {});
    return *this;
  }
  void Reset() {
    if (event_) event_->Unsubscribe(id_);
    event_ = nullptr;
    id_ = {};
  }

 private:
  Event<Args...>* event_ = nullptr;
  SubscriptionId id_;
};

}  // namespace engine
