#include <array>
#include <string>

#include "content/content_files.h"
#include "content/enum_names.h"
#include "content/game_content.h"
#include "content/json_node.h"
#include "content/widget_layout.h"
#include "engine/entity.h"
#include "engine/image.h"
#include "engine/text.h"
#include "platform/notification_widget.h"

namespace content {
namespace {

constexpr std::array<std::string_view, 6> NOTIFICATION_KINDS = {"INFO",  "SUCCESS", "WARNING",
                                                                "ERROR", "ALERT",   "HELP"};
// In the order of platform::NotificationAnimation and platform::NotificationPosition.
constexpr std::array<std::string_view, 7> NOTIFICATION_ANIMATIONS = {
    "Pop", "Fade", "Shake", "SlideFromLeft", "SlideFromRight", "SlideFromTop", "SlideFromBottom"};
constexpr std::array<std::string_view, 9> NOTIFICATION_POSITIONS = {
    "TopLeft",     "TopCenter",  "TopRight",     "MiddleLeft", "Center",
    "MiddleRight", "BottomLeft", "BottomCenter", "BottomRight"};

}  // namespace

// ui.json: the tips the loading screen shows, how notifications come and go, and how each kind
// of notification looks.
void LoadInterface(const JsonNode& file, GameContent& content) {
  file.OnlyFields({"loadingTips", "continueCosts", "notificationHandler", "notifications"});
  std::vector<std::string> tips;
  JsonNode tipList = file["loadingTips"];
  for (size_t i = 0; i < tipList.Size(); ++i) tips.push_back(tipList.At(i).Id());
  content.SetLoadingTips(std::move(tips));

  std::vector<int> costs;
  JsonNode costList = file["continueCosts"];
  // Every coin continue is priced from this list.
  if (costList.Size() == 0) costList.Fail("a coin continue needs at least one price");
  for (size_t i = 0; i < costList.Size(); ++i) {
    costs.push_back(costList.At(i).Int());
    if (costs.back() < 0) costList.At(i).Fail("a price is never below 0");
  }
  content.SetContinueCosts(std::move(costs));

  // How every notification is launched, whatever its kind. A message must stay a while to be read.
  JsonNode launch = file["notificationHandler"];
  launch.OnlyFields({"duration", "type", "position"});
  GameContent::NotificationLaunch& timing = content.MutableNotificationTiming();
  timing.duration = launch["duration"].FloatAbove(0);
  timing.type = ReadEnum<platform::NotificationAnimation>(launch["type"], NOTIFICATION_ANIMATIONS);
  timing.position =
      ReadEnum<platform::NotificationPosition>(launch["position"], NOTIFICATION_POSITIONS);

  JsonNode looks = file["notifications"];
  looks.OnlyFields({"INFO", "SUCCESS", "WARNING", "ERROR", "ALERT", "HELP"});
  const WidgetLayout& toast = content.Layout("notification");
  auto panel = toast.Slot<engine::Image>("");
  auto badge = toast.Slot<engine::Image>("Icon");
  for (size_t kind = 0; kind < NOTIFICATION_KINDS.size(); ++kind) {
    JsonNode look = looks[NOTIFICATION_KINDS[kind]];
    look.OnlyFields({"color", "icon"});
    engine::Color color = look.Color("color", engine::Color::Black());
    std::string icon = look.String("icon", "");
    content.SetNotification(kind, content.AddTemplate(
                                      "notification_" + std::string(NOTIFICATION_KINDS[kind]),
                                      [&toast, panel, badge, color, icon](engine::Entity& root) {
                                        toast.Build(root);
                                        panel.In(root).color = color;
                                        badge.In(root).sprite = icon;
                                      },
                                      /*carriesCube=*/false));
  }

  // A goal row of the run's overlay: the goal's picture, what is still needed, and a tick.
  content.SetGoalRow(content.LayoutTemplate("goal_row"));
}

}  // namespace content
