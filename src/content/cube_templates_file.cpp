/*
 * Turns the parsed cube file into entity templates kept by GameContent. The shatter burst is read
 * first, because each cube's look copies content.Shatter() as it stands at that moment. Cubes come
 * before sections, which find their members by id among the templates already added. The builders
 * capture values and template pointers, so the JSON is not needed when an entity is built later.
 */
#include <string>

#include "content/content_files.h"
#include "content/cube_builder.h"
#include "content/each_entry.h"
#include "content/game_content.h"
#include "content/json_node.h"
#include "engine/entity.h"
#include "engine/particle_effect.h"

namespace content {
namespace {

// AddTemplate replaces whatever holds the id and destroys it, while sections may already point to
// it, so this check has to run first. Layout templates and the burst's "shatter" share the same
// set of ids.
void RefuseTakenId(const GameContent& content, const JsonNode& idNode, const std::string& id) {
  if (content.FindTemplate(id)) idNode.Fail("the template id \"" + id + "\" is already used");
}

}  // namespace

// cubes.json: single cubes, and sections whose children are cubes laid one after another.
void LoadCubeTemplates(const JsonNode& file, GameContent& content) {
  file.OnlyFields({"cubes", "sections", "shatter"});
  if (auto shatter = file.Find("shatter")) {
    shatter->OnlyFields({"color", "count", "speed", "lifetime", "size"});
    engine::Color color = shatter->Color("color", engine::Color::White());
    int count = shatter->Int("count", 12);
    float speed = shatter->Float("speed", 4), lifetime = shatter->Float("lifetime", 0.8f);
    float size = shatter->Float("size", 0.15f);
    content.SetShatter(content.AddTemplate(
        "shatter",
        [=](engine::Entity& root) {
          auto& burst = root.AddComponent<engine::ParticleEffect>();
          burst.color = color;
          burst.count = count;
          burst.speed = speed;
          burst.lifetime = lifetime;
          burst.size = size;
        },
        /*carriesCube=*/false));
  }
  JsonNode cubes = file["cubes"];
  ReadEachEntry(cubes, content, [&](const JsonNode& entry, size_t) {
    entry.OnlyFields({"id", "size", "color", "faces"});
    std::string id = entry["id"].Id();
    RefuseTakenId(content, entry["id"], id);
    CubeLook look;
    look.size = entry.Float("size", look.size);
    if (look.size <= 0) entry["size"].Fail("a cube's size must be above 0");
    look.color = entry.Color("color", look.color);
    look.shatter = content.Shatter();
    if (auto faces = entry.Find("faces")) {
      // The list may be left out, but when it is there it gives all four faces by position. A bare
      // face is written as an empty object.
      if (faces->Size() != 4) faces->Fail("a cube has four faces");
      bool anyFree = false;
      for (size_t f = 0; f < 4; ++f) {
        JsonNode faceNode = faces->At(f);
        faceNode.OnlyFields({"pickup", "obstacle"});
        FaceContent& carried = look.faces[f];
        if (auto pickup = faceNode.Find("pickup")) {
          std::string pickupId = pickup->Id();
          carried.pickup = content.FindPickup(pickupId);
          if (!carried.pickup) pickup->Fail("no pickup is called \"" + pickupId + "\"");
        }
        if (auto obstacle = faceNode.Find("obstacle")) {
          obstacle->OnlyFields({"damage"});
          carried.obstacle = true;
          carried.damage = obstacle->Int("damage", 1);
        }
        if (carried.obstacle && carried.pickup)
          faceNode.Fail("a face holds a pickup or an obstacle");
        // A pickup leaves a face free. Obstacles on faces 0, 1 and 2 with a pickup on face 3 pass;
        // a fourth obstacle in its place fails.
        anyFree = anyFree || !carried.obstacle;
      }
      // The player must always be able to turn a safe face up.
      if (!anyFree) faces->Fail("every face carries an obstacle, so the cube cannot be passed");
    }
    // The look is captured by copy, since the local ends with this entry. Adding comes last, so an
    // entry that fails earlier leaves no template behind.
    content.AddTemplate(
        id, [look](engine::Entity& root) { BuildCube(root, look); }, /*carriesCube=*/true);
  });

  if (auto sections = file.Find("sections")) {
    ReadEachEntry(*sections, content, [&](const JsonNode& entry, size_t) {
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
        // A cube listed twice is kept twice and becomes two children. The pointers stay good
        // because GameContent holds each template in its own allocation.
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
    });
  }
}

}  // namespace content
