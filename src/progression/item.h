#pragma once

#include <string>

#include "core/data_asset.h"
#include "engine/entity_template.h"

namespace game {

// Something the player owns a whole number of. The save store holds the true amount; `amount`
// is only the cache ItemManager refreshes on every look-up, so the amount accessors here never
// touch the store.
class Item : public DataAsset {
 public:
  // Designer-set.
  std::string key;
  std::string name;
  std::string icon;  // sprite id
  int amount = 0;
  int defaultAmount = 0;                                      // what a new player starts with
  const engine::EntityTemplate* collectablePrefab = nullptr;  // the run pickup standing for it

  const std::string& GetKey() const { return key; }
  const std::string& GetName() const { return name; }
  const std::string& GetIcon() const { return icon; }
  const engine::EntityTemplate* GetPrefab() const { return collectablePrefab; }
  int GetDefaultAmount() const { return defaultAmount; }
  int GetAmount() const { return amount; }
  void SetAmount(int value) { amount = value; }
  void AddAmount(int value) { amount += value; }
};

}  // namespace game
