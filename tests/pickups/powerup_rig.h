#pragma once

#include <gtest/gtest.h>
#include "case_name.h"

#include <string>
#include <vector>

#include "core/color_scheme.h"
#include "core/save_data.h"
#include "core/time_controller.h"
#include "engine/entity.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/text.h"
#include "pickups/activatable.h"
#include "pickups/powerup.h"
#include "platform/memory_save_store.h"
#include "progression/item.h"
#include "progression/item_manager.h"
#include "runner/health.h"

namespace game::testing {

// A power-up that only remembers what its button asked of it.
class RecordingPowerup : public Powerup {
 public:
  void Activate(float percentageComplete) override { fractions.push_back(percentageComplete); }
  void StartPowerup() override {
    Powerup::StartPowerup();
    ++starts;
  }
  void EndPowerup() override {
    Powerup::EndPowerup();
    ++ends;
  }
  void ApplyUpgrade(const PowerUpgrade&) override {}

  std::vector<float> fractions;
  int starts = 0;
  int ends = 0;
};

// A run reduced to what power-ups need: a fresh device with an inventory holding one charge item,
// a runner's health, and power-ups and their buttons added by the test. Frames are 1/60 s, as the
// game steps them, so a button's step of 0.02 s spans two frames.
class PowerupRig {
 public:
  static constexpr float FRAME = 1.f / 60.f;

  PowerupRig() {
    SaveData::UseStore(store);
    charge.key = "charge";
    charge.defaultAmount = 3;
    engine::Entity& shelf = runtime.CreateEntity("Inventory");
    shelf.SetActive(false);
    inventory = &shelf.AddComponent<ItemManager>();
    inventory->Items = {&charge};
    shelf.SetActive(true);
    health = &runtime.CreateEntity("Runner").AddComponent<Health>();
    health->maxHealth = 5;
    health->SetHealth(1, 0);
    colors.Primary = {1, 0.8f, 0, 1};
    colors.Secondary = {0.4f, 0.4f, 0.4f, 1};
  }

  // A power-up of the kind on an entity of its own, its fields set before it is created.
  template <class P, class Configure>
  P& AddPowerup(const std::string& name, Configure configure) {
    engine::Entity& entity = runtime.CreateEntity(name);
    entity.SetActive(false);
    P& effect = entity.AddComponent<P>();
    effect.activatableName = name;
    effect.item = &charge;
    configure(effect);
    entity.SetActive(true);
    return effect;
  }

  // A button driving the power-up, with its icon, cooldown shade and uses label.
  Activatable& AddButton(Powerup& effect) {
    engine::Entity& entity = runtime.CreateEntity("Button");
    entity.SetActive(false);
    Activatable& button = entity.AddComponent<Activatable>();
    button.powerup = &effect;
    button.icon = &entity.AddComponent<engine::Image>();
    button.colors = &colors;
    button.cooldownOverlay = &entity.CreateChild("Cooldown").AddComponent<engine::Image>();
    button.usesLeftUI = &entity.CreateChild("Uses").AddComponent<engine::Text>();
    entity.SetActive(true);
    return button;
  }

  void SetUses(int uses) { inventory->AddAmount(charge, uses - Uses()); }
  int Uses() { return inventory->GetItem(charge)->GetAmount(); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) runtime.Step(FRAME);
  }
  void Seconds(float seconds) { Frames(static_cast<int>(seconds / FRAME + 0.5f)); }
  // Steps until the condition holds, at most this many seconds; the seconds it took.
  template <class Condition>
  float SecondsUntil(Condition condition, float atMost = 60) {
    int frames = 0;
    while (!condition() && frames < static_cast<int>(atMost / FRAME)) {
      runtime.Step(FRAME);
      ++frames;
    }
    return static_cast<float>(frames) * FRAME;
  }

  // What the scene points at outlives the runtime, whose teardown still reaches it.
  platform::MemorySaveStore store;
  Item charge;
  ColorScheme colors;
  engine::Runtime runtime;
  engine::LogCapture log;
  ItemManager* inventory = nullptr;
  Health* health = nullptr;
};

}  // namespace game::testing
