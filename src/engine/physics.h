#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/bounds.h"
#include "engine/object.h"
#include "engine/runtime_module.h"

namespace engine {

class Collider;
class PhysicsBody;
class Runtime;

struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point;
  float distance = 0;
};

// Moves bodies and finds contacts once per physics tick. Contacts pair a trigger volume with
// another collider, one of them moved by a body; only enabled colliders take part, and a sweep
// along the track axis (z) keeps the search near-linear in the number of active colliders.
class Physics : public RuntimeModule {
 public:
  explicit Physics(Runtime& runtime);

  static Physics& Get();
  // The nearest collider on the ray within the distance whose entity's layer is in the mask.
  static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = 1e6f,
                                           uint32_t layerMask = 0xffffffffu);

  void OnFrameStage(FrameStage stage) override;
  int ActiveColliderCount() const { return static_cast<int>(colliders_.size()); }
  int ContactCount() const { return static_cast<int>(contacts_.size()); }

 private:
  friend class Collider;
  friend class PhysicsBody;
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(PhysicsBody& body);
  void Remove(PhysicsBody& body);
  void MoveBodies();
  void SortColliders();
  void Enter(Collider& collider);
  void FindContacts();
  void Pair(Collider& a, Collider& b);
  void Deliver(Collider& self, Collider& other, bool enter);

  struct Swept {
    float minZ, maxZ;
    Collider* collider;
    uint64_t group;  // the collider's group of watched transforms
  };
  static void Refresh(Swept& swept);
  static bool Before(const Swept& x, const Swept& y);
  struct Contact {
    uint64_t first, second;  // serials, first < second
    Ref<Collider> a, b;
    friend bool operator<(const Contact& x, const Contact& y) {
      return x.first != y.first ? x.first < y.first : x.second < y.second;
    }
  };

  Runtime& runtime_;
  uint64_t nextSerial_ = 0;
  std::vector<Collider*> colliders_;  // raw: a collider leaves before it is destroyed
  std::vector<PhysicsBody*> bodies_;
  // Colliders that no body moves, sorted by their near z, and those a body moves, which are few.
  // A static's bounds are read again only on a tick after a transform it hangs from changed,
  // as its group of watched transforms tells, so a tick where only bodies move never reads them.
  std::vector<Swept> statics_, movers_;
  std::vector<Collider*> entering_;  // enabled since the last tick, not yet sorted in
  float staticReach_ = 0;            // at least the longest z extent among the statics
  int nextWatchGroup_ = 0;
  bool regroup_ = true;  // a body came or went: who is static must be asked again
  bool delivering_ = false;
  bool pruneContacts_ = false;
  std::vector<Contact> contacts_, found_;
};

}  // namespace engine
