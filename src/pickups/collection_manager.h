#pragma once

#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "pickups/collectable_count.h"

namespace engine {
class Entity;
}

namespace game {

class Interactable;

// The run's tally of picked-up coins and artifacts, one row per key, which the run's end turns
// into coins for the inventory.
class CollectionManager : public engine::Component {
 public:
  std::vector<std::string> trackableItems;
  std::vector<CollectableCount> collectedItems;

  CollectionManager();

  const std::vector<CollectableCount>& GetCollectableCounts() const { return collectedItems; }
  // The kind name of the interactable's exact class in lower case: "coin" for a Coin.
  const std::string& KindKey(const Interactable& interactable);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Interactable_OnInterract(Interactable& interactable, engine::Entity& who);

  // Kind names are worked out once per class, so a touch allocates nothing once warm.
  std::vector<std::pair<std::type_index, std::string>> kindKeys;
};

}  // namespace game
