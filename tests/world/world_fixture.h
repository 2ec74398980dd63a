/*
 * Provides the shared base for the world map tests: it sets up a simulated game and offers helpers
 * to drive and inspect it. The constructor points the save data at an in-memory store, registers a
 * scene builder and creates the inventory. Visit then loads the scene, which builds the popup and
 * notification shell first and the test's own map after it. Tests reach the popups, notifications
 * and item amounts through singletons that exist once the inventory and scene are up, so the
 * helpers reading popups or notifications need Visit to have run. Time moves only when a test
 * steps the runtime.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/save_data.h"
#include "core/world_save_data.h"
#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/entity.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/rect_transform.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/screen.h"
#include "engine/task.h"
#include "engine/text.h"
#include "platform/memory_save_store.h"
#include "platform/notification_widget.h"
#include "progression/item.h"
#include "progression/item_manager.h"
#include "ui/confirmation_popup.h"
#include "ui/custom_popup.h"
#include "ui/custom_popup_opener.h"
#include "ui/notification_handler.h"
#include "ui/ui_manager.h"
#include "world/area.h"
#include "world/world_interactable.h"

namespace game::testing {

// An interactable that records what the base asks of it. Its interaction lasts two seconds.
class ProbeInteractable : public WorldInteractable {
 public:
  std::vector<float> executed;  // the duration of every Execute
  int interactionsStarted = 0;
  int interactionsEnded = 0;

  void Execute(float duration) override {
    // The base runs first, so its own effects, such as raising OnExecute, still happen and the
    // probe only adds a record.
    WorldInteractable::Execute(duration);
    executed.push_back(duration);
  }
  using WorldInteractable::ToggleState;

 protected:
  engine::Task InteractInternal() override {
    // Counted before the first wait, so a test can see the start right after Interact, while the
    // end count rises only once two simulated seconds have been stepped.
    ++interactionsStarted;
    co_await engine::WaitSeconds(2);
    ++interactionsEnded;
  }
};

// Uses one string as both key and name. The key is copied before the string is moved into the
// name; in the other order the key would be taken from a moved-from string.
inline Item MakeItem(std::string key, int defaultAmount) {
  Item item;
  item.key = key;
  item.name = std::move(key);
  item.defaultAmount = defaultAmount;
  return item;
}

// A device with an empty store and the inventory, and a world map scene holding the popup
// manager (with the confirmation popup), the notification handler and whatever the test builds
// with buildMap.
class WorldTest : public ::testing::Test {
 protected:
  // Length of one simulated frame in seconds, so twenty steps make one second.
  static constexpr float FRAME = 0.05f;

  WorldTest() {
    // Comes before the inventory is created and any scene is loaded, so whatever they read or save
    // goes to this test's own store.
    SaveData::UseStore(store);
    engine::Screen::Get().width = 1920;
    engine::Screen::Get().height = 1080;
    // The lambda looks at buildMap when the scene loads, not now. A derived fixture or a test can
    // therefore set or replace it at any time before Visit.
    runtime.Scenes().SetBuildList({{"WorldMap", [this](engine::Scene& scene) {
                                      BuildShell(scene);
                                      if (buildMap) buildMap(scene);
                                    }}});
    engine::Entity& entity = runtime.CreateEntity("inventory");
    // The entity is inactive while the manager is added and its items are assigned, so the manager
    // becomes active with all three pointers set.
    entity.SetActive(false);
    ItemManager& inventory = entity.AddComponent<ItemManager>();
    inventory.artifact = &artifact;
    inventory.coin = &coin;
    inventory.moves = &moves;
    entity.SetActive(true);
    Area::OnAreaUnlocked.Subscribe(nullptr, [this](Area& area, bool instant) {
      unlocks.push_back({&area, instant});
    });
  }

  // Loads the world map; its restore runs at the end of the first frame.
  void Visit() {
    runtime.Scenes().LoadScene("WorldMap");
    runtime.Step(FRAME);
  }
  void Seconds(float seconds) {
    // Stopping half a frame short absorbs the rounding error that builds up in t. For 0.9 seconds
    // the limit is 0.875, so t runs from 0 to 0.85 and exactly 18 frames are stepped.
    for (float t = 0; t < seconds - FRAME / 2; t += FRAME) runtime.Step(FRAME);
  }

  // An area entity with one probe child per key; the builder's entities stay dormant until the
  // whole scene is built, as the content's do.
  struct Built {
    Area* area;
    // In the order of the children passed to BuildArea, so probes[0] belongs to the first key.
    std::vector<ProbeInteractable*> probes;
  };
  static Built BuildArea(engine::Scene& scene, const std::string& key,
                         const std::vector<std::pair<std::string, InteractableType>>& children) {
    engine::Entity& root = scene.CreateEntity(key);
    // The area sits on the root and the probes on its children, which is how a probe comes to find
    // its area. Keys can be set after AddComponent because the entities are still dormant.
    Built built{&root.AddComponent<Area>(), {}};
    built.area->key = key;
    for (const auto& [childKey, type] : children) {
      auto& probe = root.CreateChild(childKey).AddComponent<ProbeInteractable>();
      probe.key = childKey;
      probe.type = type;
      built.probes.push_back(&probe);
    }
    return built;
  }

  int Artifacts() { return ItemManager::Instance()->GetItem(artifact)->GetAmount(); }
  int Moves() { return ItemManager::Instance()->GetItem(moves)->GetAmount(); }
  // Sets an absolute amount by adding the difference: going from 5 to 2 adds -3.
  void SetAmount(Item& item, int amount) {
    ItemManager& inventory = *ItemManager::Instance();
    inventory.AddAmount(item, amount - inventory.GetItem(item)->GetAmount());
  }
  static UIManager& Popups() { return *UIManager::Instance(); }
  // Returns null when no popup is open, so callers assert on the result before using it.
  static ConfirmationPopup* OpenConfirmation() {
    engine::Entity* popup = Popups().OpenPopupEntity();
    return popup ? popup->GetComponent<ConfirmationPopup>() : nullptr;
  }
  // The kind of notification on screen ("alert", "info"...), empty when none.
  static std::string NotificationKind() {
    // The kind is the name of the widget's entity, which comes from the template it was made from.
    // The names given to Toast below are therefore what tests compare against.
    platform::NotificationWidget* note = NotificationHandler::Instance()->Notification();
    return note ? note->GetEntity().name : "";
  }

  engine::Runtime runtime;
  platform::MemorySaveStore store;
  engine::LogCapture log;
  Item artifact = MakeItem("artifact", 5);
  Item coin = MakeItem("coin", 100);
  Item moves = MakeItem("moves", 10);
  // Builds the test's part of the map, after the shell. It may stay empty, in which case the scene
  // holds the shell alone.
  std::function<void(engine::Scene&)> buildMap;
  // Each unlock announced since construction, in order, with its instant flag.
  std::vector<std::pair<Area*, bool>> unlocks;

  engine::EntityTemplate confirmationTemplate{"Confirmation", BuildConfirmation};
  static engine::EntityTemplate Toast(const char* name) {
    return {name, [](engine::Entity& root) { root.AddComponent<platform::NotificationWidget>(); }};
  }
  // Kept as members because the notification handler is given their addresses, so they must stay
  // in place while the scene is in use.
  engine::EntityTemplate alert = Toast("alert"), info = Toast("info");

 private:
  static void BuildConfirmation(engine::Entity& root) {
    root.AddComponent<engine::RectTransform>();
    auto& popup = root.AddComponent<ConfirmationPopup>();
    // The return type is spelled out because a plain lambda would deduce a value and try to copy
    // the entity instead of referring to the new child.
    auto child = [&root](const char* name) -> engine::Entity& { return root.CreateChild(name); };
    popup.headerTextUI = &child("Header").AddComponent<engine::Text>();
    popup.confirmationTextUI = &child("Text").AddComponent<engine::Text>();
    popup.costTextUI = &child("Cost").AddComponent<engine::Text>();
    popup.spriteRenderer = &child("Icon").AddComponent<engine::Image>();
    popup.confirmButton = &child("Confirm").AddComponent<engine::Button>();
  }
  // Runs on every load of the scene, before buildMap, so the popup manager and notification
  // handler are already in the scene when the map is added.
  void BuildShell(engine::Scene& scene) {
    engine::Entity& canvas = scene.CreateEntity("PopupCanvas");
    canvas.AddComponent<engine::Canvas>();
    engine::Entity& parent = canvas.CreateChild("PopupParent");
    parent.AddComponent<engine::RectTransform>().Stretch();
    engine::Entity& ui = scene.CreateEntity("UI");
    // Popups are opened under this stretched child of the canvas, while notifications are given
    // the canvas itself.
    ui.AddComponent<CustomPopupOpener>().parent = &parent;
    UIManager& popups = ui.AddComponent<UIManager>();
    popups.confirmationPopupPrefab = &confirmationTemplate;
    popups.WARNING_SPRITE = "warning";
    engine::Entity& notes = scene.CreateEntity("Notifications");
    NotificationHandler& handler = notes.AddComponent<NotificationHandler>();
    handler.parent = canvas.GetComponent<engine::Canvas>();
    handler.alertNotificationPrefab = &alert;
    handler.infoNotificationPrefab = &info;
  }
};

}  // namespace game::testing
