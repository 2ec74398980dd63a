#include <string>

#include "content/content_files.h"
#include "content/cube_builder.h"
#include "content/game_content.h"
#include "content/json_node.h"
#include "engine/entity.h"

namespace content {
namespace {

void RefuseTakenId(const GameContent& content, const JsonNode& idNode, const std::string& id) {
  if (content.FindTemplate(id)) idNode.Fail("the template id \"" + id + "\" is already used");
}

}  // namespace

// cubes.json: single cubes, and sections whose children are cubes laid one after another.
void LoadCubeTemplates(const JsonNode& file, GameContent& content) {
  file.OnlyFields({"cubes", "sections"});
  JsonNode cubes = file["cubes"];
  for (size_t i = 0; i < cubes.Size(); ++i) {
    JsonNode entry = cubes.At(i);
    entry.OnlyFields({"id", "size", "color"});
    std::string id = entry["id"].Id();
    RefuseTakenId(content, entry["id"], id);
    CubeLook look;
    look.size = entry.Float("size", look.size);
    if (look.size <= 0) entry["size"].Fail("a cube's size must be above 0");
    look.color = entry.Color("color", look.color);
    content.AddTemplate(
        id, [look](engine::Entity& root) { BuildCube(root, look); }, /*carriesCube=*/true);
  }

  if (auto sections = file.Find("sections")) {
    for (size_t i = 0; i < sections->Size(); ++i) {
      JsonNode entry = sections->At(i);
      entry.OnlyFields({"id", "cubes"});
      std::string id = entry["id"].Id();
      RefuseTakenId(content, entry["id"], id);
      JsonNode members = entry["cubes"];
      if (members.Size() == 0) members.Fail("a section must hold at least one cube");
      std::vector<const engine::EntityTemplate*> parts;
      for (size_t m = 0; m < members.Size(); ++m) {
        std::string member = members.At(m).Id();
        const engine::EntityTemplate* cube = content.FindTemplate(member);
        if (!cube) members.At(m).Fail("no cube template is called \"" + member + "\"");
        parts.push_back(cube);
      }
      content.AddTemplate(
          id,
          [parts](engine::Entity& root) {
            for (const engine::EntityTemplate* part : parts) {
              // Each child is named after its cube, so the pool matches it to that cube's copies.
              engine::Entity& child = root.CreateChild(part->name);
              part->build(child);
            }
          },
          /*carriesCube=*/true);
    }
  }
}

}  // namespace content
