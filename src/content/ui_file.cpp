#include <array>
#include <string>

#include "content/content_files.h"
#include "content/game_content.h"
#include "content/json_node.h"
#include "content/widget_layout.h"
#include "engine/entity.h"
#include "engine/image.h"
#include "engine/text.h"
#include "goals/requirement_ui.h"
#include "platform/notification_widget.h"

namespace content {
namespace {

constexpr std::array<std::string_view, 6> NOTIFICATION_KINDS = {"INFO",  "SUCCESS", "WARNING",
                                                                "ERROR", "ALERT",   "HELP"};

}  // namespace

// ui.json: the tips the loading screen shows, and how each kind of notification looks.
void LoadInterface(const JsonNode& file, GameContent& content) {
  file.OnlyFields({"loadingTips", "continueCosts", "notifications"});
  std::vector<std::string> tips;
  JsonNode tipList = file["loadingTips"];
  for (size_t i = 0; i < tipList.Size(); ++i) tips.push_back(tipList.At(i).Id());
  content.SetLoadingTips(std::move(tips));

  std::vector<int> costs;
  JsonNode costList = file["continueCosts"];
  for (size_t i = 0; i < costList.Size(); ++i) {
    costs.push_back(costList.At(i).Int());
    if (costs.back() < 0) costList.At(i).Fail("a price is never below 0");
  }
  content.SetContinueCosts(std::move(costs));

  JsonNode looks = file["notifications"];
  looks.OnlyFields({"INFO", "SUCCESS", "WARNING", "ERROR", "ALERT", "HELP"});
  const WidgetLayout& toast = content.Layout("notification");
  auto panel = toast.Slot<engine::Image>("");
  auto badge = toast.Slot<engine::Image>("Icon");
  auto title = toast.Slot<engine::Text>("Title");
  auto message = toast.Slot<engine::Text>("Message");
  for (size_t kind = 0; kind < NOTIFICATION_KINDS.size(); ++kind) {
    JsonNode look = looks[NOTIFICATION_KINDS[kind]];
    look.OnlyFields({"color", "icon"});
    engine::Color color = look.Color("color", engine::Color::Black());
    std::string icon = look.String("icon", "");
    content.SetNotification(
        kind, content.AddTemplate(
                  "notification_" + std::string(NOTIFICATION_KINDS[kind]),
                  [&toast, panel, badge, title, message, color, icon](engine::Entity& root) {
                    toast.Build(root);
                    panel.In(root).color = color;
                    badge.In(root).sprite = icon;
                    auto& widget = root.AddComponent<platform::NotificationWidget>();
                    widget.titleText = &title.In(root);
                    widget.messageText = &message.In(root);
                  },
                  /*carriesCube=*/false));
  }

  // A goal row of the run's overlay: the goal's picture, what is still needed, and a tick.
  const WidgetLayout& goalRow = content.Layout("goal_row");
  content.SetGoalRow(content.AddTemplate(
      "goal_row",
      [&goalRow, picture = goalRow.Slot<engine::Image>("Picture"),
       needed = goalRow.Slot<engine::Text>("Needed"),
       tick = goalRow.Slot<engine::Image>("Tick")](engine::Entity& root) {
        goalRow.Build(root);
        auto& row = root.AddComponent<game::RequirementUI>();
        row.reqImage = &picture.In(root);
        row.requiredValueText = &needed.In(root);
        row.requirementSuccessfullIcon = &tick.In(root);
      },
      /*carriesCube=*/false));
}

}  // namespace content
