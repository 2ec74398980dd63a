#include "content/content_files.h"
#include "content/game_content.h"
#include "content/json_node.h"
#include "content/widget_layout.h"

namespace content {

// layouts.json: every popup, row, overlay and menu as a tree of widgets.
void LoadLayouts(const JsonNode& file, GameContent& content) {
  file.OnlyFields({"layouts"});
  JsonNode layouts = file["layouts"];
  for (size_t i = 0; i < layouts.Size(); ++i) {
    JsonNode node = layouts.At(i);
    WidgetLayout layout = WidgetLayout::Read(node);
    if (content.FindLayout(layout.Id())) {
      node["id"].Fail("the layout \"" + layout.Id() + "\" is already defined");
    }
    content.AddLayout(std::move(layout));
  }
}

}  // namespace content
