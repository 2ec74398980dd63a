/*
 * Listens for touches and adds the value of tracked pickups to a row per kind key. The key comes
 * from the touched object's runtime class, not from its id, so renaming a class changes the key
 * and can drop it from the tally. Rows appear on the first touch of a kind.
 */
#include "pickups/collection_manager.h"

#include <cxxabi.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>

#include "pickups/collectable.h"
#include "pickups/collectable_keys.h"

namespace game {

namespace {

std::string LowerKindName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its result with malloc, hence std::free as deleter. If it fails, the
  // raw type name is used.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // The kind name is the class's own name, without its namespace.
  const size_t lastScope = name.rfind("::");
  // For "game::Coin" the last scope is at 4, so six characters go and "Coin" is left.
  if (lastScope != std::string::npos) name.erase(0, lastScope + 2);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name;
}

}  // namespace

CollectionManager::CollectionManager()
    : trackableItems{std::string(CollectableKeys::COIN), std::string(CollectableKeys::ARTIFACT)} {}

void CollectionManager::OnEnable() {
  Interactable::OnInterract.Subscribe(this, &CollectionManager::Interactable_OnInterract);
}

void CollectionManager::OnDisable() {
  Interactable::OnInterract.Unsubscribe(this, &CollectionManager::Interactable_OnInterract);
}

// The reference points into kindKeys and can dangle once another new class is learnt, so use it
// before the next call.
const std::string& CollectionManager::KindKey(const Interactable& interactable) {
  const std::type_index type = typeid(interactable);
  for (const auto& [known, key] : kindKeys) {
    if (known == type) return key;
  }
  kindKeys.emplace_back(type, LowerKindName(typeid(interactable)));
  return kindKeys.back().second;
}

void CollectionManager::Interactable_OnInterract(Interactable& interactable, engine::Entity&) {
  const std::string& key = KindKey(interactable);
  if (std::find(trackableItems.begin(), trackableItems.end(), key) == trackableItems.end()) return;
  auto row =
      std::find_if(collectedItems.begin(), collectedItems.end(),
                   [&](const CollectableCount& count) { return count.CollectableKey == key; });
  if (row == collectedItems.end()) {
    collectedItems.push_back({key, 0});
    row = collectedItems.end() - 1;
  }
  // Only pickups carry a value; any other trackable kind adds nothing.
  const auto* collectable = dynamic_cast<const Collectable*>(&interactable);
  row->Amount += collectable ? static_cast<int>(collectable->GetValue()) : 0;
}

}  // namespace game
