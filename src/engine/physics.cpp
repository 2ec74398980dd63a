/*
 * Keeps the enabled colliders and bodies and, on each physics tick, moves the bodies and then
 * looks for overlaps at their new positions. The search runs the bodies' colliders against a
 * z-sorted list of static ones and collects the touching pairs. Comparing these with the last
 * tick's pairs yields the enter and exit hooks. Serials order the pairs so that both lists can be
 * walked together, and contacts dropped by a hook wait until that walk ends.
 */
#include "engine/physics.h"

#include <algorithm>

#include "engine/collider.h"
#include "engine/entity.h"
#include "engine/physics_body.h"
#include "engine/runtime.h"

namespace engine {

Physics::Physics(Runtime& runtime) : runtime_(runtime) {}

Physics& Physics::Get() {
  return Runtime::Current().Module<Physics>();
}

void Physics::Add(Collider& collider) {
  collider.serial_ = ++nextSerial_;
  // One bit of 64, handed out in turn, so the 65th collider shares the first one's bit. Sharing
  // only costs a needless re-read of bounds when the other one moves.
  if (!collider.watchGroup_) collider.watchGroup_ = uint64_t{1} << (nextWatchGroup_++ % 64);
  collider.body_ = collider.GetEntity().GetComponentInParent<PhysicsBody>();
  // A switched-off body moves nothing, so its collider counts as static until the body's own Add
  // claims it.
  if (collider.body_ && !collider.body_->IsActiveAndEnabled()) collider.body_.Reset();
  colliders_.push_back(&collider);
  entering_.push_back(&collider);
}

void Physics::Remove(Collider& collider) {
  std::erase(colliders_, &collider);
  std::erase(entering_, &collider);
  auto isLeaving = [&](const Swept& swept) { return swept.collider == &collider; };
  std::erase_if(statics_, isLeaving);
  std::erase_if(movers_, isLeaving);
  // Leaving by being switched off raises no exit: the pair is simply forgotten, once the contacts
  // are no longer being walked.
  if (delivering_) {
    // Erasing here would shift entries under FindContacts, which holds indexes and references into
    // the list while hooks run.
    pruneContacts_ = true;
  } else {
    std::erase_if(contacts_,
                  [&](const Contact& c) { return c.a == &collider || c.b == &collider; });
  }
}

void Physics::Add(PhysicsBody& body) {
  bodies_.push_back(&body);
  std::vector<Collider*> moved;
  body.GetEntity().GetComponentsInChildren(moved);
  for (Collider* collider : moved) collider->body_ = &body;
  regroup_ = true;
}

void Physics::Remove(PhysicsBody& body) {
  std::erase(bodies_, &body);
  for (Collider* collider : colliders_) {
    if (collider->body_ == &body) collider->body_.Reset();
  }
  regroup_ = true;
}

void Physics::OnFrameStage(FrameStage stage) {
  if (stage != FrameStage::PhysicsTick) return;
  MoveBodies();
  FindContacts();
}

void Physics::MoveBodies() {
  const float step = runtime_.time.fixedDeltaTime;
  for (PhysicsBody* body : bodies_) {
    Transform& transform = body->GetEntity().GetTransform();
    transform.SetPosition(transform.Position() + body->velocity * step);
  }
}

void Physics::Refresh(Swept& swept) {
  Bounds bounds = swept.collider->WorldBounds();
  swept.minZ = bounds.min.z;
  swept.maxZ = bounds.max.z;
}

bool Physics::Before(const Swept& x, const Swept& y) {
  return x.minZ != y.minZ ? x.minZ < y.minZ : x.collider->serial_ < y.collider->serial_;
}

void Physics::Enter(Collider& collider) {
  Swept swept{0, 0, &collider, collider.watchGroup_};
  Refresh(swept);
  if (collider.body_) {
    movers_.push_back(swept);
    return;
  }
  collider.WatchPlacement();
  staticReach_ = std::max(staticReach_, swept.maxZ - swept.minZ);
  statics_.insert(std::upper_bound(statics_.begin(), statics_.end(), swept, Before), swept);
}

void Physics::SortColliders() {
  const uint64_t moved = Transform::TakeWatchedChanges();
  if (regroup_) {
    statics_.clear();
    movers_.clear();
    entering_ = colliders_;
    regroup_ = false;
  }
  if (moved) {
    // Only this full pass can shrink the reach. Between passes a removed collider may leave it too
    // large, which widens the search but misses nothing.
    staticReach_ = 0;
    for (Swept& swept : statics_) {
      if (swept.group & moved) {
        Refresh(swept);
        // A collider moved to another parent answers to new ancestors.
        swept.collider->WatchPlacement();
      }
      staticReach_ = std::max(staticReach_, swept.maxZ - swept.minZ);
    }
    // Insertion sort: the order of the last reading is nearly right.
    for (size_t i = 1; i < statics_.size(); ++i) {
      Swept moving = statics_[i];
      size_t j = i;
      for (; j > 0 && Before(moving, statics_[j - 1]); --j) statics_[j] = statics_[j - 1];
      statics_[j] = moving;
    }
  }
  // Enter places a static by binary search, so this must follow the sort above.
  for (Collider* collider : entering_) Enter(*collider);
  entering_.clear();
  for (Swept& swept : movers_) Refresh(swept);
}

void Physics::Pair(Collider& a, Collider& b) {
  if (!a.isTrigger && !b.isTrigger) return;
  if (&a.GetEntity() == &b.GetEntity() || !a.Touches(b)) return;
  // The lower serial goes first whichever way round the pair was found, so it keeps one key from
  // tick to tick.
  bool aFirst = a.serial_ < b.serial_;
  found_.push_back({aFirst ? a.serial_ : b.serial_, aFirst ? b.serial_ : a.serial_,
                    aFirst ? Ref<Collider>(a) : Ref<Collider>(b),
                    aFirst ? Ref<Collider>(b) : Ref<Collider>(a)});
}

void Physics::FindContacts() {
  SortColliders();
  found_.clear();
  for (size_t m = 0; m < movers_.size(); ++m) {
    const Swept& mover = movers_[m];
    // The first static that could reach back to this mover's near end.
    auto first = std::lower_bound(statics_.begin(), statics_.end(), mover.minZ - staticReach_,
                                  [](const Swept& s, float z) { return s.minZ < z; });
    // For a mover from 10 to 12 and a reach of 4, the walk starts at the first static whose near
    // end is 6 or more and stops past 12; the inner test drops those ending before 10.
    for (auto it = first; it != statics_.end() && it->minZ <= mover.maxZ; ++it) {
      if (it->maxZ >= mover.minZ) Pair(*mover.collider, *it->collider);
    }
    // Movers are unsorted, so both ends are tested; starting at m + 1 meets each pair once.
    for (size_t other = m + 1; other < movers_.size(); ++other) {
      if (movers_[other].minZ <= mover.maxZ && movers_[other].maxZ >= mover.minZ) {
        Pair(*mover.collider, *movers_[other].collider);
      }
    }
  }
  std::sort(found_.begin(), found_.end());
  contacts_.swap(found_);

  // found_ now holds the pairs of the last tick; compare both sorted lists in one walk.
  delivering_ = true;
  size_t now = 0, before = 0;
  while (now < contacts_.size() || before < found_.size()) {
    // If this tick has pairs (1,2) and (1,5) and the last had (1,2) and (3,4), then (1,2) is
    // stepped over without a hook, (1,5) enters and (3,4) exits.
    bool takeNow =
        before == found_.size() || (now < contacts_.size() && contacts_[now] < found_[before]);
    bool takeBefore =
        now == contacts_.size() || (before < found_.size() && found_[before] < contacts_[now]);
    if (takeNow) {
      const Contact& c = contacts_[now++];
      if (c.a && c.b) {
        Deliver(*c.a, *c.b, true);
        // The first delivery may have destroyed either collider, which its Ref then shows as
        // empty.
        if (c.a && c.b) Deliver(*c.b, *c.a, true);
      }
    } else if (takeBefore) {
      const Contact& c = found_[before++];
      if (c.a && c.b && c.a->IsActiveAndEnabled() && c.b->IsActiveAndEnabled()) {
        Deliver(*c.a, *c.b, false);
        if (c.a && c.b) Deliver(*c.b, *c.a, false);
      }
    } else {
      ++now;
      ++before;
    }
  }
  delivering_ = false;
  if (pruneContacts_) {
    std::erase_if(contacts_, [](const Contact& c) {
      return !c.a || !c.b || !c.a->IsActiveAndEnabled() || !c.b->IsActiveAndEnabled();
    });
    pruneContacts_ = false;
  }
}

void Physics::Deliver(Collider& self, Collider& other, bool enter) {
  auto deliverTo = [&](Entity& entity) {
    for (int i = 0; i < entity.ComponentCount(); ++i) {
      Component& component = entity.GetComponentAt(i);
      if (!component.IsActiveAndEnabled()) continue;
      runtime_.CallHook(component, enter ? "OnContactEnter" : "OnContactExit", [&] {
        if (enter) {
          component.OnContactEnter(other);
        } else {
          component.OnContactExit(other);
        }
      });
    }
  };
  deliverTo(self.GetEntity());
  PhysicsBody* body = self.AttachedBody();
  // The body's entity hears of the contact too, unless it is the collider's own entity, which
  // would then be told twice.
  if (body && &body->GetEntity() != &self.GetEntity()) deliverTo(body->GetEntity());
}

// Tests the enabled colliders one by one without the sorted lists, so it does not depend on the
// last sweep. A negative distance counts as a miss, and on a tie the collider enabled earlier
// wins.
std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask) {
  std::optional<RaycastHit> nearest;
  for (Collider* collider : Get().colliders_) {
    int layer = collider->GetEntity().layer;
    // Layers outside 0 to 31 have no bit in the mask, and shifting by them would be undefined.
    if (layer < 0 || layer > 31 || !(layerMask & (1u << layer))) continue;
    float distance = collider->RayDistance(ray);
    if (distance < 0 || distance > maxDistance) continue;
    if (!nearest || distance < nearest->distance) {
      nearest = RaycastHit{collider, ray.origin + ray.direction * distance, distance};
    }
  }
  return nearest;
}

}  // namespace engine
