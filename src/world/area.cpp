/*
 * Tracks an area's lock state and the interactables beneath it. Live unlocks go through Unlock or
 * UpdateArea, which raise the event and then save inside one save group. Apply goes the other way,
 * restoring a saved record and announcing an unlocked state as instant, without saving.
 */
#include "world/area.h"

#include <algorithm>

#include "core/save_data.h"
#include "core/world_save_data.h"
#include "engine/entity.h"
#include "platform/save_group.h"
#include "world/world_interactable.h"

namespace game {

void Area::OnCreate() {
  CollectInteractables();
  // Only obstacles count as tasks; other types, such as fog, never hold up completion.
  tasks = static_cast<int>(std::count_if(
      interactables.begin(), interactables.end(), [](const engine::Ref<WorldInteractable>& ref) {
        return ref && ref->GetInteractableType() == InteractableType::OBSTACLE;
      }));
}

void Area::CollectInteractables() {
  std::vector<WorldInteractable*> found;
  GetEntity().GetComponentsInChildren(found);
  interactables.assign(found.begin(), found.end());
}

void Area::Unlock() {
  if (state == AreaState::UNLOCKED) return;
  // What the unlock's listeners store lands with the area's own record.
  platform::SaveGroup group(game::SaveData::Store());
  // Set before the event, so a listener that reads the state sees the unlock and one that calls
  // Unlock again returns at once.
  state = AreaState::UNLOCKED;
  OnAreaUnlocked.Raise(*this, false);
  SaveData();
  group.Commit();
}

void Area::Apply(const AreaData& data) {
  if (data.key != key) return;
  state = data.state;
  if (state == AreaState::UNLOCKED) OnAreaUnlocked.Raise(*this, true);
  for (const std::string& entry : data.unlockedInteractables) {
    auto match = std::find_if(interactables.begin(), interactables.end(),
                              [&entry](const engine::Ref<WorldInteractable>& ref) {
                                return ref && ref->GetKey() == entry;
                              });
    // A saved key that matches no live interactable is skipped.
    if (match == interactables.end()) continue;
    WorldInteractable& interactable = **match;
    if (interactable.GetState() == InteractableState::NOT_USED) continue;
    interactable.SetState(InteractableState::USED);
    // Zero duration, since a restored look isn't animated.
    interactable.Execute(0);
  }
}

AreaData Area::GetAreaData() const {
  AreaData data{key, state, {}};
  for (const engine::Ref<WorldInteractable>& ref : interactables) {
    // Only used ones are listed; the rest are left out of the record.
    if (ref && ref->GetState() == InteractableState::USED) {
      data.unlockedInteractables.push_back(ref->GetKey());
    }
  }
  return data;
}

void Area::UpdateArea() {
  platform::SaveGroup group(game::SaveData::Store());
  if (IsCompleted()) {
    // Set before SaveData, which writes the state as it stands now.
    state = AreaState::UNLOCKED;
    OnAreaUnlocked.Raise(*this, false);
  }
  SaveData();
  group.Commit();
}

void Area::SaveData() {
  WorldSaveData::SaveArea(key, GetAreaData());
}

bool Area::IsCompleted() {
  // Covers a call made before creation has filled the list.
  if (interactables.empty()) CollectInteractables();
  const auto used = std::count_if(
      interactables.begin(), interactables.end(), [](const engine::Ref<WorldInteractable>& ref) {
        return ref && ref->GetInteractableType() == InteractableType::OBSTACLE &&
               ref->GetState() == InteractableState::USED;
      });
  // With three obstacles, two used gives 2 against 3, so the area isn't complete yet.
  return used == tasks;
}

}  // namespace game
