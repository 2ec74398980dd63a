/*
 * Keeps one process-wide map from id to asset, holding bare pointers, so an asset must outlive its
 * entry.
 */
#include "core/data_asset_registry.h"

#include <map>
#include <string>

#include "engine/errors.h"
#include "engine/static_state.h"

namespace game {
namespace {

// Built on first use, so it is ready whichever file's statics start first.
std::map<std::string, DataAsset*, std::less<>>& Assets() {
  static std::map<std::string, DataAsset*, std::less<>> assets;
  return assets;
}

engine::ResetWithRuntime resetAssets{[] { Assets().clear(); }};

}  // namespace

void DataAssetRegistry::Register(DataAsset& asset) {
  if (asset.id.empty()) throw engine::ArgumentError("A data asset needs an id");
  auto [entry, added] = Assets().try_emplace(asset.id, &asset);
  // Registering the same asset again changes nothing; only a different one under its id fails.
  if (!added && entry->second != &asset) {
    throw engine::ArgumentError("Two data assets share the id " + asset.id);
  }
}

void DataAssetRegistry::Clear() {
  Assets().clear();
}

DataAsset* DataAssetRegistry::Find(std::string_view id) {
  auto found = Assets().find(id);
  return found == Assets().end() ? nullptr : found->second;
}

}  // namespace game
