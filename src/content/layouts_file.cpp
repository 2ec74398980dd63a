#include "content/content_files.h"
#include "content/each_entry.h"
#include "content/game_content.h"
#include "content/json_node.h"
#include "content/widget_layout.h"

namespace content {

// layouts.json and island_layouts.json: every popup, row, overlay and menu as a tree of widgets
// with the game's components and actions; each is a template of its id.
void LoadLayouts(const JsonNode& file, GameContent& content) {
  file.OnlyFields({"layouts"});
  JsonNode layouts = file["layouts"];
  ReadEachEntry(layouts, content, [&](const JsonNode& node, size_t) {
    content.AddLayout(WidgetLayout::Read(node, &content), node["id"]);
  });
}

}  // namespace content
