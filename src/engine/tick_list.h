#pragma once

#include <vector>

namespace engine {

class Component;

// Components that take one kind of tick, in the order they joined. Leaving during a pass leaves a
// hole, so the pass never skips or repeats anyone; holes are compacted after the pass.
class TickList {
 public:
  void Add(Component* component, int& index) {
    index = static_cast<int>(items_.size());
    items_.push_back(component);
  }
  void Remove(int& index) {
    if (index < 0) return;
    items_[index] = nullptr;
    index = -1;
    hasHoles_ = true;
  }
  // Calls tick for those present when the pass began. Index points into each component's slot.
  template <class Tick>
  void ForEach(Tick tick) {
    const size_t count = items_.size();
    for (size_t i = 0; i < count; ++i) {
      if (Component* component = items_[i]) tick(*component);
    }
  }
  template <class IndexOf>
  void Compact(IndexOf indexOf) {
    if (!hasHoles_) return;
    size_t kept = 0;
    for (Component* component : items_) {
      if (!component) continue;
      indexOf(*component) = static_cast<int>(kept);
      items_[kept++] = component;
    }
    items_.resize(kept);
    hasHoles_ = false;
  }
  int Size() const { return static_cast<int>(items_.size()); }

 private:
  std::vector<Component*> items_;  // raw: a component leaves before it is destroyed
  bool hasHoles_ = false;
};

}  // namespace engine
