#include "content/interface_builders.h"

#include "content/game_content.h"
#include "content/widget_layout.h"
#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/canvas_group.h"
#include "engine/entity.h"
#include "engine/image.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "monetisation/simulated_store_card.h"
#include "ui/custom_popup_opener.h"
#include "ui/loading_screen.h"
#include "ui/notification_handler.h"
#include "ui/safe_resizer.h"
#include "ui/save_notice_display.h"
#include "ui/show_swipe_button.h"
#include "ui/ui_manager.h"

namespace content {
namespace {

// Notifications show over popups and the overlay, under a loading screen; popups over the
// overlay, with a gap of one for their backdrop.
constexpr int NOTIFICATION_SORT_ORDER = 90;
constexpr int POPUP_SORT_ORDER = 50;

struct LoadingScreenWidgets {
  explicit LoadingScreenWidgets(const WidgetLayout& layout)
      : tip(layout.Slot<engine::Image>("Tip")),
        bar(layout.Slot<engine::Image>("ProgressBar")),
        label(layout.Slot<engine::Text>("ProgressText")) {}
  WidgetSlot<engine::Image> tip;
  WidgetSlot<engine::Image> bar;
  WidgetSlot<engine::Text> label;
};

struct OverlayWidgets {
  explicit OverlayWidgets(const WidgetLayout& layout)
      : safeArea(layout.Place(SAFE_AREA)),
        goalRows(layout.Place("SafeArea/GoalRows")),
        score(layout.Slot<engine::Text>("SafeArea/Score")),
        multiplier(layout.Slot<engine::Text>("SafeArea/Multiplier")),
        hearts(layout.Place("SafeArea/Hearts")),
        shields(layout.Place("SafeArea/Shields")),
        settings(layout.Slot<engine::Button>("SafeArea/SettingsButton")),
        tutorial(layout.Slot<engine::Button>("SafeArea/TutorialButton")),
        swipeHint(layout.Slot<engine::Button>("SafeArea/SwipeHint")) {}
  WidgetSlot<engine::Entity> safeArea;
  WidgetSlot<engine::Entity> goalRows;
  WidgetSlot<engine::Text> score;
  WidgetSlot<engine::Text> multiplier;
  WidgetSlot<engine::Entity> hearts;
  WidgetSlot<engine::Entity> shields;
  WidgetSlot<engine::Button> settings;
  WidgetSlot<engine::Button> tutorial;
  WidgetSlot<engine::Button> swipeHint;
};

struct CountdownWidgets {
  explicit CountdownWidgets(const WidgetLayout& layout)
      : panel(layout.Place("Panel")),
        level(layout.Slot<engine::Text>("Panel/Level")),
        remaining(layout.Slot<engine::Text>("Panel/Remaining")) {}
  WidgetSlot<engine::Entity> panel;
  WidgetSlot<engine::Text> level;
  WidgetSlot<engine::Text> remaining;
};

void OpenSettings() {
  if (game::UIManager* manager = game::UIManager::Instance()) manager->OpenSettingsPopup();
}

void OpenTutorial() {
  if (game::UIManager* manager = game::UIManager::Instance()) manager->OpenTutorialPopup();
}

struct StoreCardWidgets {
  explicit StoreCardWidgets(const WidgetLayout& layout)
      : card(layout.Place("Card")),
        notice(layout.Slot<engine::Text>("Card/Panel/Notice")),
        product(layout.Slot<engine::Text>("Card/Panel/Product")),
        price(layout.Slot<engine::Text>("Card/Panel/Price")),
        confirm(layout.Slot<engine::Button>("Card/Panel/Confirm")),
        cancel(layout.Slot<engine::Button>("Card/Panel/Cancel")) {}
  WidgetSlot<engine::Entity> card;
  WidgetSlot<engine::Text> notice;
  WidgetSlot<engine::Text> product;
  WidgetSlot<engine::Text> price;
  WidgetSlot<engine::Button> confirm;
  WidgetSlot<engine::Button> cancel;
};

engine::Entity& BuildFromLayout(engine::Scene& scene, const WidgetLayout& layout,
                                std::string name) {
  engine::Entity& root = scene.CreateEntity(std::move(name));
  layout.Build(root);
  return root;
}

// Keeps the layout's widgets clear of notches and system bars.
void FitToSafeArea(engine::Entity& panel, engine::Entity& root) {
  panel.AddComponent<game::SafeResizer>().canvas = root.GetComponent<engine::Canvas>();
}

std::vector<engine::Entity*> ChildrenOf(const engine::Entity& row) {
  std::vector<engine::Entity*> children;
  for (int i = 0; i < row.ChildCount(); ++i) children.push_back(&row.GetChild(i));
  return children;
}

}  // namespace

game::LoadingScreen& BuildLoadingScreen(engine::Scene& scene, const GameContent& content) {
  const WidgetLayout& layout = content.Layout("loading_screen");
  LoadingScreenWidgets widgets(layout);
  engine::Entity& root = BuildFromLayout(scene, layout, "LoadingScreen");
  auto& screen = root.AddComponent<game::LoadingScreen>();
  screen.background = &widgets.tip.In(root);
  screen.progressBar = &widgets.bar.In(root);
  screen.progressText = &widgets.label.In(root);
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
  const auto& looks = content.Notifications();
  handler.infoNotificationPrefab = looks[0];
  handler.successNotificationPrefab = looks[1];
  handler.warningNotificationPrefab = looks[2];
  handler.errorNotificationPrefab = looks[3];
  handler.alertNotificationPrefab = looks[4];
  handler.helpNotificationPrefab = looks[5];
  handler.parent = root.GetComponent<engine::Canvas>();
  root.AddComponent<game::SaveNoticeDisplay>();
  return handler;
}

engine::Entity& BuildMenu(engine::Scene& scene, const GameContent& content, MenuButton button,
                          std::function<void()> onClick) {
  const WidgetLayout& layout = content.Layout(button.layout);
  engine::Entity& root = BuildFromLayout(scene, layout, "Menu");
  FitToSafeArea(layout.Place(SAFE_AREA).In(root), root);
  AddMenuAction(root, content, button, std::move(onClick));
  return root;
}

void AddMenuAction(engine::Entity& menu, const GameContent& content, MenuButton button,
                   std::function<void()> onClick) {
  auto& pressed = content.Layout(button.layout).Slot<engine::Button>(button.path).In(menu);
  pressed.onClick.AddContentListener(&pressed, std::move(onClick));
}

game::UIManager& BuildPopupManager(engine::Scene& scene, const GameContent& content) {
  engine::Entity& canvas = scene.CreateEntity("PopupCanvas");
  canvas.AddComponent<engine::RectTransform>().Stretch();
  canvas.AddComponent<engine::Canvas>().sortOrder = POPUP_SORT_ORDER;
  engine::Entity& parent = canvas.CreateChild("PopupParent");
  parent.AddComponent<engine::RectTransform>().Stretch();
  engine::Entity& ui = scene.CreateEntity("UI");
  ui.AddComponent<game::CustomPopupOpener>().parent = &parent;
  auto& manager = ui.AddComponent<game::UIManager>();
  manager.settingsPopupPrefab = content.SettingsPopup();
  manager.tutorialPopup = content.TutorialPopup();
  manager.confirmationPopupPrefab = content.ConfirmationPopup();
  manager.dicePopupPrefab = content.IslandPopupTemplates().dice;
  manager.INFO_SPRITE = "info";
  manager.SUCCESS_SPRITE = "check";
  manager.WARNING_SPRITE = "warning";
  manager.ERROR_SPRITE = "error";

  // The simulated store asks here before a purchase goes through.
  const WidgetLayout& cardLayout = content.Layout("store_card");
  StoreCardWidgets widgets(cardLayout);
  engine::Entity& cardRoot = BuildFromLayout(scene, cardLayout, "StoreCard");
  auto& card = cardRoot.AddComponent<game::SimulatedStoreCard>();
  card.card = &widgets.card.In(cardRoot);
  card.noticeText = &widgets.notice.In(cardRoot);
  card.productText = &widgets.product.In(cardRoot);
  card.priceText = &widgets.price.In(cardRoot);
  widgets.confirm.In(cardRoot).onClick.AddContentListener(&card, [&card] { card.Confirm(); });
  widgets.cancel.In(cardRoot).onClick.AddContentListener(&card, [&card] { card.Cancel(); });
  return manager;
}

void AddShellActions(engine::Entity& menu, const GameContent& content, MenuButton settings,
                     MenuButton tutorial) {
  AddMenuAction(menu, content, settings, OpenSettings);
  AddMenuAction(menu, content, tutorial, OpenTutorial);
}

RunOverlay BuildRunOverlay(engine::Scene& scene, const GameContent& content) {
  const WidgetLayout& layout = content.Layout("run_overlay");
  OverlayWidgets widgets(layout);
  engine::Entity& root = BuildFromLayout(scene, layout, "RunOverlay");
  RunOverlay overlay;
  overlay.root = &root;
  FitToSafeArea(widgets.safeArea.In(root), root);
  overlay.goalRows = &widgets.goalRows.In(root);
  overlay.score = &widgets.score.In(root);
  overlay.multiplier = &widgets.multiplier.In(root);
  overlay.hearts = ChildrenOf(widgets.hearts.In(root));
  overlay.shields = ChildrenOf(widgets.shields.In(root));
  overlay.settingsButton = &widgets.settings.In(root);
  overlay.tutorialButton = &widgets.tutorial.In(root);
  overlay.swipeHint = &widgets.swipeHint.In(root);
  overlay.settingsButton->onClick.AddContentListener(overlay.settingsButton, OpenSettings);
  overlay.tutorialButton->onClick.AddContentListener(overlay.tutorialButton, OpenTutorial);
  overlay.swipeHint->onClick.AddContentListener(overlay.swipeHint, OpenTutorial);
  engine::Entity& hint = overlay.swipeHint->GetEntity();
  hint.AddComponent<game::ShowSwipeButton>().group = &hint.AddComponent<engine::CanvasGroup>();
  return overlay;
}

RunCountdown BuildRunCountdown(engine::Scene& scene, const GameContent& content) {
  const WidgetLayout& layout = content.Layout("run_countdown");
  CountdownWidgets widgets(layout);
  engine::Entity& root = BuildFromLayout(scene, layout, "RunCountdown");
  return {&widgets.panel.In(root), &widgets.level.In(root), &widgets.remaining.In(root)};
}

void CheckSceneLayouts(const GameContent& content) {
  LoadingScreenWidgets loading(content.Layout("loading_screen"));
  OverlayWidgets overlay(content.Layout("run_overlay"));
  CountdownWidgets countdown(content.Layout("run_countdown"));
  StoreCardWidgets card(content.Layout("store_card"));
  for (MenuButton button : MENU_BUTTONS) {
    content.Layout(button.layout).Place(SAFE_AREA);
    content.Layout(button.layout).Slot<engine::Button>(button.path);
  }
}

}  // namespace content
