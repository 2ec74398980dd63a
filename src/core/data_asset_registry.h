#pragma once

#include <string_view>

#include "core/data_asset.h"

namespace game {

// Finds loaded data assets by id, so saved references come back as the same asset. The content
// loader registers every asset; the registry does not own them. Emptied when a new Runtime starts.
class DataAssetRegistry {
 public:
  // Fails with an argument failure for an empty id or an id already held by another asset.
  static void Register(DataAsset& asset);
  static void Clear();
  static DataAsset* Find(std::string_view id);
  // None also when the asset with that id is of another type.
  template <class T>
  static T* Find(std::string_view id) {
    return dynamic_cast<T*>(Find(id));
  }
};

}  // namespace game
