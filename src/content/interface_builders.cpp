#include "content/interface_builders.h"

#include "content/game_content.h"
#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/entity.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "ui/loading_screen.h"
#include "ui/notification_handler.h"

namespace content {
namespace {

// Loading screens cover everything; notifications show over popups and the overlay.
constexpr int LOADING_SORT_ORDER = 100;
constexpr int NOTIFICATION_SORT_ORDER = 90;

engine::Entity& CanvasRoot(engine::Scene& scene, const char* name, int sortOrder) {
  engine::Entity& root = scene.CreateEntity(name);
  root.AddComponent<engine::RectTransform>().Stretch();
  root.AddComponent<engine::Canvas>().sortOrder = sortOrder;
  return root;
}

}  // namespace

game::LoadingScreen& BuildLoadingScreen(engine::Scene& scene) {
  engine::Entity& root = CanvasRoot(scene, "LoadingScreen", LOADING_SORT_ORDER);
  engine::Entity& background = root.CreateChild("Tip");
  background.AddComponent<engine::RectTransform>().Stretch();
  auto& tip = background.AddComponent<engine::Image>();
  tip.sprite = "loading_background";
  tip.color = {0.08f, 0.1f, 0.14f, 1};
  engine::Entity& bar = root.CreateChild("ProgressBar");
  bar.AddComponent<engine::RectTransform>().SetAnchored({0.5f, 0.12f}, {1200, 36});
  auto& fill = bar.AddComponent<engine::Image>();
  fill.sprite = "bar";
  fill.color = {0.95f, 0.75f, 0.25f, 1};
  engine::Entity& label = root.CreateChild("ProgressText");
  label.AddComponent<engine::RectTransform>().SetAnchored({0.5f, 0.2f}, {600, 80});
  auto& text = label.AddComponent<engine::Text>();
  text.text = "Loading";
  auto& screen = root.AddComponent<game::LoadingScreen>();
  screen.background = &tip;
  screen.progressBar = &fill;
  screen.progressText = &text;
  // Shown by the level loader while a load runs; hidden otherwise, so it never covers a scene
  // that was loaded without it.
  root.SetActive(false);
  return screen;
}

game::NotificationHandler& BuildNotifications(engine::Scene& scene, const GameContent& content) {
  engine::Entity& root = CanvasRoot(scene, "Notifications", NOTIFICATION_SORT_ORDER);
  auto& handler = root.AddComponent<game::NotificationHandler>();
  const auto& looks = content.Notifications();
  handler.infoNotificationPrefab = looks[0];
  handler.successNotificationPrefab = looks[1];
  handler.warningNotificationPrefab = looks[2];
  handler.errorNotificationPrefab = looks[3];
  handler.alertNotificationPrefab = looks[4];
  handler.helpNotificationPrefab = looks[5];
  handler.parent = root.GetComponent<engine::Canvas>();
  return handler;
}

void BuildPlayButton(engine::Scene& scene, const char* name, std::function<void()> onClick) {
  engine::Entity& root = CanvasRoot(scene, "Menu", 0);
  engine::Entity& entity = root.CreateChild(name);
  entity.AddComponent<engine::RectTransform>().SetAnchored({0.5f, 0.4f}, {520, 160});
  auto& face = entity.AddComponent<engine::Image>();
  face.sprite = "button";
  face.color = {0.2f, 0.6f, 0.3f, 1};
  auto& button = entity.AddComponent<engine::Button>();
  button.onClick.AddContentListener(&button, std::move(onClick));
  engine::Entity& label = entity.CreateChild("Label");
  label.AddComponent<engine::RectTransform>().Stretch();
  auto& text = label.AddComponent<engine::Text>();
  text.text = "PLAY";
  text.raycastTarget = false;
}

}  // namespace content
