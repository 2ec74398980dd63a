/*
 * Builds the interface pieces that scenes hold, most of them from layouts kept in the game
 * content. Component types and button actions are first registered under names; a builder then
 * creates a root entity, lets the layout fill it, and picks out the widgets other code needs.
 * Those widgets are found in two steps: a slot is looked up in the layout by path, then resolved
 * inside the built root. The same slots are looked up once more, without a scene, to check the
 * layouts. Notifications and the popup canvas are put together in code instead.
 */
#include "content/interface_builders.h"

#include <string>
#include <utility>

#include "content/game_content.h"
#include "content/template_parts.h"
#include "content/widget_layout.h"
#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/entity.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "monetisation/simulated_store_card.h"
#include "platform/notification_widget.h"
#include "progression/chest_ui.h"
#include "ui/custom_popup_opener.h"
#include "ui/loading_screen.h"
#include "ui/notification_handler.h"
#include "ui/play_level.h"
#include "ui/safe_resizer.h"
#include "ui/save_notice_display.h"
#include "ui/show_swipe_button.h"
#include "ui/start_screen.h"
#include "ui/ui_manager.h"

namespace content {
namespace {

// Notifications show over popups and the overlay, under a loading screen; popups over the
// overlay, with a gap of one for their backdrop.
constexpr int NOTIFICATION_SORT_ORDER = 90;
constexpr int POPUP_SORT_ORDER = 50;

// Looks up every overlay widget by path and type before anything is built. BuildRunOverlay and
// CheckSceneLayouts both construct it, so the paths that are checked are exactly the paths a run
// binds; a new widget added here is covered by both.
struct OverlayWidgets {
  explicit OverlayWidgets(const WidgetLayout& layout)
      : goalRows(layout.Place("SafeArea/GoalRows")),
        score(layout.Slot<engine::Text>("SafeArea/Score")),
        multiplier(layout.Slot<engine::Text>("SafeArea/Multiplier")),
        hearts(layout.Place("SafeArea/Hearts")),
        shields(layout.Place("SafeArea/Shields")),
        settings(layout.Slot<engine::Button>("SafeArea/SettingsButton")),
        tutorial(layout.Slot<engine::Button>("SafeArea/TutorialButton")),
        swipeHint(layout.Slot<engine::Button>("SafeArea/SwipeHint")) {}
  WidgetSlot<engine::Entity> goalRows;
  WidgetSlot<engine::Text> score;
  WidgetSlot<engine::Text> multiplier;
  WidgetSlot<engine::Entity> hearts;
  WidgetSlot<engine::Entity> shields;
  WidgetSlot<engine::Button> settings;
  WidgetSlot<engine::Button> tutorial;
  WidgetSlot<engine::Button> swipeHint;
};

// The countdown's counterpart of OverlayWidgets. The two texts sit under the panel, so hiding the
// panel hides them as well.
struct CountdownWidgets {
  explicit CountdownWidgets(const WidgetLayout& layout)
      : panel(layout.Place("Panel")),
        level(layout.Slot<engine::Text>("Panel/Level")),
        remaining(layout.Slot<engine::Text>("Panel/Remaining")) {}
  WidgetSlot<engine::Entity> panel;
  WidgetSlot<engine::Text> level;
  WidgetSlot<engine::Text> remaining;
};

// Gives back the root the layout was built into, which is the entity slots of that same layout
// have to be resolved against.
engine::Entity& BuildFromLayout(engine::Scene& scene, const WidgetLayout& layout,
                                std::string name) {
  engine::Entity& root = scene.CreateEntity(std::move(name));
  layout.Build(root);
  return root;
}

// Keeps the children in their order under the row, so the layout's order of hearts or shields
// becomes the order of the icons in RunOverlay. An empty row gives an empty list, and children
// added afterwards are not in it.
std::vector<engine::Entity*> ChildrenOf(const engine::Entity& row) {
  std::vector<engine::Entity*> children;
  for (int i = 0; i < row.ChildCount(); ++i) children.push_back(&row.GetChild(i));
  return children;
}

// Ties component and field names to C++ types and members, which is how a built layout comes to
// hold components such as the LoadingScreen that BuildLoadingScreen fetches. The names are
// strings, so renaming a member in C++ leaves its name here as it was.
void RegisterInterfaceComponents(ComponentRegistry& components) {
  components.Add<game::LoadingScreen>("LoadingScreen")
      .Field("background", &game::LoadingScreen::background)
      .Field("progressBar", &game::LoadingScreen::progressBar)
      .Field("progressText", &game::LoadingScreen::progressText);
  components.Add<game::SafeResizer>("SafeResizer").Field("canvas", &game::SafeResizer::canvas);
  components.Add<game::ShowSwipeButton>("ShowSwipeButton")
      .Field("swipeAmountThreshhold", &game::ShowSwipeButton::swipeAmountThreshhold)
      .Field("group", &game::ShowSwipeButton::group);
  components.Add<platform::NotificationWidget>("NotificationWidget")
      .Field("titleText", &platform::NotificationWidget::titleText)
      .Field("messageText", &platform::NotificationWidget::messageText);
  components.Add<game::SimulatedStoreCard>("SimulatedStoreCard")
      .Field("card", &game::SimulatedStoreCard::card)
      .Field("noticeText", &game::SimulatedStoreCard::noticeText)
      .Field("productText", &game::SimulatedStoreCard::productText)
      .Field("priceText", &game::SimulatedStoreCard::priceText);
  components.Add<game::StartScreen>("StartScreen");
  components.Add<game::ChestUI>("ChestUI")
      .Field("openChestPrefab", &game::ChestUI::openChestPrefab)
      .Field("textHolder", &game::ChestUI::textHolder)
      .Field("chestAmountText", &game::ChestUI::chestAmountText)
      .Field("chestButton", &game::ChestUI::chestButton);
}

// Names what buttons can do. Global actions need no target and look up the popup manager at the
// time of the press, so they can be registered before any scene exists and do nothing in a scene
// without a manager. The others are handed a component of the stated type.
void RegisterInterfaceActions(ActionRegistry& actions) {
  // Through the scene's popup manager, which refuses a popup while another is open.
  actions.Global("ui.openSettings", [] {
    if (game::UIManager* manager = game::UIManager::Instance()) manager->OpenSettingsPopup();
  });
  actions.Global("ui.openTutorial", [] {
    if (game::UIManager* manager = game::UIManager::Instance()) manager->OpenTutorialPopup();
  });
  actions.Global("ui.openDice", [] {
    if (game::UIManager* manager = game::UIManager::Instance()) manager->OpenDicePopup();
  });
  actions.On<game::PlayLevel>("level.play", "a PlayLevel",
                              [](game::PlayLevel& play) { play.Play(); });
  actions.On<game::StartScreen>("startScreen.play", "a StartScreen",
                                [](game::StartScreen& start) { start.PlayGame(); });
  actions.On<game::ChestUI>("chest.openNext", "a ChestUI",
                            [](game::ChestUI& chest) { chest.OpenNext(); });
  actions.On<game::SimulatedStoreCard>("storeCard.confirm", "a SimulatedStoreCard",
                                       [](game::SimulatedStoreCard& card) { card.Confirm(); });
  actions.On<game::SimulatedStoreCard>("storeCard.cancel", "a SimulatedStoreCard",
                                       [](game::SimulatedStoreCard& card) { card.Cancel(); });
}

}  // namespace

// The one function here that changes the content; the builders below take it as const and only
// read from it.
void RegisterInterfaceParts(GameContent& content) {
  RegisterInterfaceComponents(content.MutableComponents());
  RegisterInterfaceActions(content.MutableActions());
}

game::LoadingScreen& BuildLoadingScreen(engine::Scene& scene, const GameContent& content) {
  engine::Entity& root = BuildFromLayout(scene, content.Layout("loading_screen"), "LoadingScreen");
  // The layout must put a LoadingScreen on its root: the result is dereferenced without a check,
  // so a layout without one would break here.
  auto& screen = *root.GetComponent<game::LoadingScreen>();
  // Shown by the level loader while a load runs; hidden otherwise, so it never covers a scene
  // that was loaded without it.
  root.SetActive(false);
  return screen;
}

game::NotificationHandler& BuildNotifications(engine::Scene& scene, const GameContent& content) {
  engine::Entity& root = scene.CreateEntity("Notifications");
  root.AddComponent<engine::RectTransform>().Stretch();
  root.AddComponent<engine::Canvas>().sortOrder = NOTIFICATION_SORT_ORDER;
  auto& handler = root.AddComponent<game::NotificationHandler>();
  // The looks are taken by position, so the content must hold at least six in this order: info,
  // success, warning, error, alert, help.
  const auto& looks = content.Notifications();
  handler.infoNotificationPrefab = looks[0];
  handler.successNotificationPrefab = looks[1];
  handler.warningNotificationPrefab = looks[2];
  handler.errorNotificationPrefab = looks[3];
  handler.alertNotificationPrefab = looks[4];
  handler.helpNotificationPrefab = looks[5];
  // Found on the same entity, so the canvas has to be added before this line.
  handler.parent = root.GetComponent<engine::Canvas>();
  handler.duration = content.NotificationTiming().duration;
  handler.type = content.NotificationTiming().type;
  handler.position = content.NotificationTiming().position;
  root.AddComponent<game::SaveNoticeDisplay>();
  return handler;
}

engine::Entity& BuildMenu(engine::Scene& scene, const GameContent& content,
                          std::string_view layout) {
  return BuildFromLayout(scene, content.Layout(layout), "Menu");
}

// Finds the button by its path in button.layout, then inside the menu, so the menu passed in must
// have been built from that same layout. ISLAND_MENU_DICE, for example, does not belong with a
// menu built from "start_menu".
void AddMenuAction(engine::Entity& menu, const GameContent& content, MenuButton button,
                   std::function<void()> onClick) {
  auto& pressed = content.Layout(button.layout).Slot<engine::Button>(button.path).In(menu);
  pressed.onClick.AddContentListener(&pressed, std::move(onClick));
}

game::UIManager& BuildPopupManager(engine::Scene& scene, const GameContent& content) {
  engine::Entity& canvas = scene.CreateEntity("PopupCanvas");
  canvas.AddComponent<engine::RectTransform>().Stretch();
  canvas.AddComponent<engine::Canvas>().sortOrder = POPUP_SORT_ORDER;
  // Popups get a stretched parent of their own under the canvas, while the manager and the opener
  // sit on a separate "UI" entity. The opener is given this parent by pointer, so the canvas is
  // built first.
  engine::Entity& parent = canvas.CreateChild("PopupParent");
  parent.AddComponent<engine::RectTransform>().Stretch();
  engine::Entity& ui = scene.CreateEntity("UI");
  ui.AddComponent<game::CustomPopupOpener>().parent = &parent;
  auto& manager = ui.AddComponent<game::UIManager>();
  manager.settingsPopupPrefab = content.SettingsPopup();
  manager.tutorialPopup = content.TutorialPopup();
  manager.confirmationPopupPrefab = content.ConfirmationPopup();
  // The dice popup comes from the island's templates, yet it is set for every scene that builds a
  // manager, the start screen included.
  manager.dicePopupPrefab = content.IslandPopupTemplates().dice;
  manager.INFO_SPRITE = "info";
  manager.SUCCESS_SPRITE = "check";
  manager.WARNING_SPRITE = "warning";
  manager.ERROR_SPRITE = "error";
  // The simulated store asks here before a purchase goes through.
  BuildFromLayout(scene, content.Layout("store_card"), "StoreCard");
  return manager;
}

// Looks up the slots, builds the layout, then resolves each slot in the new root. The returned
// pointers refer to entities and components of the scene and own nothing, so they must not be used
// once the overlay is destroyed.
RunOverlay BuildRunOverlay(engine::Scene& scene, const GameContent& content) {
  const WidgetLayout& layout = content.Layout("run_overlay");
  OverlayWidgets widgets(layout);
  engine::Entity& root = BuildFromLayout(scene, layout, "RunOverlay");
  RunOverlay overlay;
  overlay.root = &root;
  overlay.goalRows = &widgets.goalRows.In(root);
  overlay.score = &widgets.score.In(root);
  overlay.multiplier = &widgets.multiplier.In(root);
  overlay.hearts = ChildrenOf(widgets.hearts.In(root));
  overlay.shields = ChildrenOf(widgets.shields.In(root));
  overlay.settingsButton = &widgets.settings.In(root);
  overlay.tutorialButton = &widgets.tutorial.In(root);
  overlay.swipeHint = &widgets.swipeHint.In(root);
  return overlay;
}

RunCountdown BuildRunCountdown(engine::Scene& scene, const GameContent& content) {
  const WidgetLayout& layout = content.Layout("run_countdown");
  CountdownWidgets widgets(layout);
  engine::Entity& root = BuildFromLayout(scene, layout, "RunCountdown");
  // Filled by position, in the order RunCountdown declares its fields. Level and remaining are
  // both texts, so swapping them would still compile and show each number in the other's place.
  return {&widgets.panel.In(root), &widgets.level.In(root), &widgets.remaining.In(root)};
}

// Constructing the two widget sets is the check itself; the objects are not used afterwards. No
// scene is needed, since only the layouts are searched.
void CheckSceneLayouts(const GameContent& content) {
  OverlayWidgets overlay(content.Layout("run_overlay"));
  CountdownWidgets countdown(content.Layout("run_countdown"));
  for (MenuButton button : MENU_BUTTONS) {
    // For START_MENU_PLAY this looks in "start_menu" for a Button at "SafeArea/PlayButton". The
    // slot is dropped, as only finding it matters.
    content.Layout(button.layout).Slot<engine::Button>(button.path);
  }
}

}  // namespace content
