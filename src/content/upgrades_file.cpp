#include <set>
#include <string>

#include "content/content_files.h"
#include "content/each_entry.h"
#include "content/game_content.h"
#include "content/json_node.h"

namespace content {

// upgrades.json: the upgrade trees, each a list of paths whose steps are bought in order.
void LoadUpgradeTrees(const JsonNode& file, GameContent& content) {
  file.OnlyFields({"trees"});
  JsonNode trees = file["trees"];
  std::set<std::string> keys;
  ReadEachEntry(trees, content, [&](const JsonNode& entry, size_t) {
    entry.OnlyFields({"key", "paths"});
    auto& tree = content.Own(std::make_unique<game::UpgradeManager>());
    // With an empty or shared key two trees would save over each other, or never save at all.
    tree.key = entry["key"].Id();
    if (!keys.insert(tree.key).second)
      entry["key"].Fail("the tree key \"" + tree.key + "\" is used twice");
    tree.id = "upgrades_" + tree.key;
    content.Register(tree, entry["key"]);
    JsonNode paths = entry["paths"];
    std::set<std::string> names;
    for (size_t p = 0; p < paths.Size(); ++p) {
      JsonNode pathNode = paths.At(p);
      pathNode.OnlyFields({"pathName", "formattedPathText", "icon", "payWith", "upgrades"});
      game::UpgradePath path;
      path.pathName = pathNode["pathName"].Id();
      // Saved progress is matched by path name: two paths of one name would share it.
      if (!names.insert(path.pathName).second) {
        pathNode["pathName"].Fail("the path \"" + path.pathName + "\" is named twice in its tree");
      }
      path.formattedPathText = pathNode.String("formattedPathText", "{0}");
      path.icon = pathNode.String("icon", "");
      std::string payWith = pathNode.String("payWith", "");
      path.payWith = payWith.empty() ? content.Roles().coin : content.FindItem(payWith);
      if (!path.payWith) pathNode["payWith"].Fail("no item has the key \"" + payWith + "\"");
      JsonNode steps = pathNode["upgrades"];
      for (size_t s = 0; s < steps.Size(); ++s) {
        JsonNode step = steps.At(s);
        step.OnlyFields({"index", "cost", "value"});
        game::PowerUpgrade upgrade;
        upgrade.index = step["index"].Int();
        upgrade.cost = step["cost"].Int();
        if (upgrade.cost < 0) step["cost"].Fail("a price cannot be negative");
        upgrade.value = step["value"].Float();
        path.upgrades.push_back(upgrade);
      }
      tree.paths.push_back(std::move(path));
    }
    for (game::UpgradePath& path : tree.paths) path.Init(tree);
    content.AddTree(tree);
  });
}

}  // namespace content
