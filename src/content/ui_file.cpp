#include <array>
#include <string>

#include "content/content_files.h"
#include "content/game_content.h"
#include "content/json_node.h"
#include "engine/entity.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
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
  file.OnlyFields({"loadingTips", "notifications"});
  std::vector<std::string> tips;
  JsonNode tipList = file["loadingTips"];
  for (size_t i = 0; i < tipList.Size(); ++i) tips.push_back(tipList.At(i).Id());
  content.SetLoadingTips(std::move(tips));

  JsonNode looks = file["notifications"];
  looks.OnlyFields({"INFO", "SUCCESS", "WARNING", "ERROR", "ALERT", "HELP"});
  for (size_t kind = 0; kind < NOTIFICATION_KINDS.size(); ++kind) {
    JsonNode look = looks[NOTIFICATION_KINDS[kind]];
    look.OnlyFields({"color", "icon"});
    engine::Color color = look.Color("color", engine::Color::Black());
    std::string icon = look.String("icon", "");
    content.SetNotification(
        kind, content.AddTemplate(
                  "notification_" + std::string(NOTIFICATION_KINDS[kind]),
                  [color, icon](engine::Entity& root) {
                    root.AddComponent<engine::RectTransform>().SetAnchored({0.5f, 1}, {900, 160});
                    auto& panel = root.AddComponent<engine::Image>();
                    panel.color = color;
                    panel.sprite = "panel";
                    engine::Entity& badge = root.CreateChild("Icon");
                    badge.AddComponent<engine::RectTransform>().SetAnchored({0, 0.5f}, {110, 110},
                                                                            {80, 0});
                    badge.AddComponent<engine::Image>().sprite = icon;
                    root.AddComponent<platform::NotificationWidget>();
                  },
                  /*carriesCube=*/false));
  }

  // A goal row of the run's overlay: the goal's picture, what is still needed, and a tick.
  content.SetGoalRow(content.AddTemplate(
      "goal_row",
      [](engine::Entity& root) {
        root.AddComponent<engine::RectTransform>().SetAnchored({0, 1}, {360, 90});
        auto& row = root.AddComponent<game::RequirementUI>();
        engine::Entity& picture = root.CreateChild("Picture");
        picture.AddComponent<engine::RectTransform>().SetAnchored({0, 0.5f}, {80, 80}, {50, 0});
        row.reqImage = &picture.AddComponent<engine::Image>();
        row.reqImage->raycastTarget = false;  // the overlay never takes a press off the track
        engine::Entity& needed = root.CreateChild("Needed");
        needed.AddComponent<engine::RectTransform>().SetAnchored({0.5f, 0.5f}, {180, 80}, {20, 0});
        row.requiredValueText = &needed.AddComponent<engine::Text>();
        row.requiredValueText->raycastTarget = false;
        engine::Entity& tick = root.CreateChild("Tick");
        tick.AddComponent<engine::RectTransform>().SetAnchored({1, 0.5f}, {60, 60}, {-40, 0});
        auto& tickImage = tick.AddComponent<engine::Image>();
        tickImage.sprite = "tick";
        tickImage.raycastTarget = false;
        row.requirementSuccessfullIcon = &tickImage;
      },
      /*carriesCube=*/false));
}

}  // namespace content
