/*
 * Sets up a run scene and a world map scene that can be loaded by name, with an experience manager
 * created on request, so a test can follow a level-up from the run to its popup on the map. Each
 * load builds a new popup canvas and manager, so the helpers look the popup manager up on every
 * call instead of keeping a pointer. Boxes, Stored and OpenLevelup read the places where a
 * level-up leaves its mark: the inventory, the player record and the open popup.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/world_save_data.h"
#include "engine/canvas.h"
#include "engine/entity.h"
#include "engine/rect_transform.h"
#include "engine/scene.h"
#include "engine/screen.h"
#include "engine/text.h"
#include "inventory_fixture.h"
#include "progression/levelup_popup.h"
#include "progression/xp_manager.h"
#include "ui/custom_popup_opener.h"
#include "ui/ui_manager.h"

namespace game::testing {

// Runs a test's own step when its scene wakes, before the active scene is announced as changed.
class WakeHook : public engine::Component {
 public:
  std::function<void()> onCreate;
  void OnCreate() override {
    // Calling an empty std::function would throw, and a visit without a hook leaves it empty.
    if (onCreate) onCreate();
  }
};

// A run scene and a world map scene, each with its own popup manager, the inventory and an
// experience manager whose reward is the simple box.
class XPTest : public InventoryTest {
 protected:
  // Equals the manager's default baseXP, which CreateXP does not change.
  static constexpr float BASE = 10000.0f;

  XPTest() {
    engine::Screen::Get().width = 1920;
    engine::Screen::Get().height = 1080;
    auto run = [](engine::Scene& scene) { BuildPopupManager(scene); };
    auto worldMap = [this](engine::Scene& scene) {
      BuildPopupManager(scene);
      // The step is copied when the scene is built, so it has to be set before Visit; a later
      // change counts from the next visit.
      scene.CreateEntity("hook").AddComponent<WakeHook>().onCreate = onWorldMapWake;
    };
    runtime.Scenes().SetBuildList({{"RunLevel", run}, {"WorldMap", worldMap}});
    Visit("RunLevel");
    CreateInventory();
  }

  // Left to the test to call, so that it can first store a player record for the manager to read.
  // The manager outlives scene changes, and the returned reference stays usable after Visit.
  XPManager& CreateXP() {
    engine::Entity& entity = runtime.CreateEntity("xp");
    // Keeps the manager from starting before its reward, format and popup template are set.
    entity.SetActive(false);
    XPManager& manager = entity.AddComponent<XPManager>();
    manager.levelupReward = &box;
    manager.levelupFormat = "Level {0}!";
    manager.levelupPopupPrefab = &levelupTemplate;
    entity.SetActive(true);
    return manager;
  }

  // Loads the scene and steps into its first frame.
  void Visit(const char* scene) {
    runtime.Scenes().LoadScene(scene);
    runtime.Step(0.05f);
    runtime.Step(0.05f);
  }

  static PlayerData Stored() { return WorldSaveData::GetPlayerData(); }
  int Boxes() { return ItemManager::Instance()->GetItem("box_simple")->amount; }
  static UIManager& Popups() { return *UIManager::Instance(); }
  // Null when no popup is open, and also when the open one is of another kind.
  static LevelupPopup* OpenLevelup() {
    engine::Entity* popup = Popups().OpenPopupEntity();
    return popup ? popup->GetComponent<LevelupPopup>() : nullptr;
  }

  std::function<void()> onWorldMapWake;  // e.g. something that keeps popups from opening
  engine::EntityTemplate levelupTemplate{
      "LevelupPopup", [](engine::Entity& root) {
        root.AddComponent<engine::RectTransform>();
        auto& popup = root.AddComponent<LevelupPopup>();
        popup.rewardBox = &root.CreateChild("box").AddComponent<RewardBox>();
        popup.rewardBox->titleText = &root.CreateChild("amount").AddComponent<engine::Text>();
        popup.text = &root.CreateChild("title").AddComponent<engine::Text>();
      }};
  // Has no LevelupPopup, so OpenLevelup returns null while this one is showing.
  engine::EntityTemplate otherTemplate{"Other", [](engine::Entity& root) {
                                         root.AddComponent<engine::RectTransform>();
                                         root.AddComponent<CustomPopup>();
                                       }};

 private:
  // Static, so the run scene's builder can call it without capturing the fixture.
  static void BuildPopupManager(engine::Scene& scene) {
    engine::Entity& canvas = scene.CreateEntity("PopupCanvas");
    canvas.AddComponent<engine::Canvas>();
    engine::Entity& parent = canvas.CreateChild("PopupParent");
    parent.AddComponent<engine::RectTransform>().Stretch();
    engine::Entity& ui = scene.CreateEntity("UI");
    ui.AddComponent<CustomPopupOpener>().parent = &parent;
    ui.AddComponent<UIManager>();
  }
};

}  // namespace game::testing
