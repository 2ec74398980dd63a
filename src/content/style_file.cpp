/*
 * Turns each style description into a StyleData with its materials and post-processing profile,
 * and into templates for scenery, face decorations and obstacle models. Shapes are parsed while
 * loading, so a mistake in the file shows up then. The template callbacks keep the parsed shapes
 * and build entities from them whenever a template is used. The content owns the styles and
 * blockers, which lets templates and weighted obstacle entries point at them. Once all entries are
 * read, a last pass makes sure no style was left out.
 */
#include <string>
#include <vector>

#include "content/content_files.h"
#include "content/draw_weights.h"
#include "content/each_entry.h"
#include "content/enum_names.h"
#include "content/game_content.h"
#include "content/json_node.h"
#include "content/shape_piece.h"
#include "engine/entity.h"
#include "engine/mesh_renderer.h"
#include "track/blocker.h"
#include "track/blocker_info.h"

namespace content {
namespace {

// Flat colours pass the same colour twice, as the background does; the sky passes its top and
// horizon.
std::shared_ptr<engine::Material> MaterialOf(engine::Color color, engine::Color secondary) {
  auto material = std::make_shared<engine::Material>();
  material->color = color;
  material->secondaryColor = secondary;
  return material;
}

}  // namespace

// styles.json: how each of the fifteen styles looks. Every style needs at least one description.
void LoadStyles(const JsonNode& file, GameContent& content) {
  file.OnlyFields({"styles"});
  JsonNode styles = file["styles"];
  // One flag per style, all false at first. Entries set them in whatever order they come, and the
  // loop at the end looks for gaps.
  bool described[game::STYLE_COUNT] = {};
  ReadEachEntry(styles, content, [&](const JsonNode& entry, size_t) {
    entry.OnlyFields(
        {"id", "style", "name", "background", "sky", "profile", "scenery", "faces", "obstacles"});
    // A reference to the object the content now owns, so it stays usable after this callback
    // returns.
    auto& data = content.Own(std::make_unique<game::StyleData>());
    data.id = entry["id"].Id();
    content.Register(data, entry["id"]);
    data.style = ReadEnum<game::Style>(entry["style"], game::STYLE_NAMES);
    data.name = entry.String("name", data.id);
    // Sets a flag and does not count, so several descriptions may share one style.
    described[static_cast<int>(data.style)] = true;

    engine::Color background = entry["background"].Color();
    data.background = MaterialOf(background, background);
    JsonNode sky = entry["sky"];
    sky.OnlyFields({"top", "horizon"});
    data.skybox = MaterialOf(sky["top"].Color(), sky["horizon"].Color());

    JsonNode profileNode = entry["profile"];
    profileNode.OnlyFields({"tint", "saturation", "vignette"});
    auto profile = std::make_shared<engine::PostProcessProfile>();
    profile->id = data.id + "_profile";
    // The profile's current value serves as the fallback, so a field left out keeps the engine's
    // default. The next two lines work the same way.
    profile->tint = profileNode.Color("tint", profile->tint);
    profile->saturation = profileNode.Float("saturation", profile->saturation);
    profile->vignette = profileNode.Float("vignette", profile->vignette);
    data.profile = profile;

    std::vector<SceneryPiece> scenery;
    if (auto pieces = entry.Find("scenery")) {
      scenery.reserve(pieces->Size());
      for (size_t p = 0; p < pieces->Size(); ++p) {
        scenery.push_back(ReadSceneryPiece(pieces->At(p)));
      }
    }
    // The callback takes over the parsed pieces, since the local vector is gone when the template
    // is built. A style without scenery still gets a template, one that adds nothing to its root.
    data.spawnPrefab = &content.AddTemplate(
        data.id + "_scenery",
        [scenery = std::move(scenery)](engine::Entity& root) {
          for (size_t p = 0; p < scenery.size(); ++p) {
            BuildSceneryPiece(root, scenery[p], "Scenery" + std::to_string(p));
          }
        },
        /*carriesCube=*/false);

    // Face decorations: each is one shape lying on a cube face.
    game::StyleFaces faces{data.style, {}};
    if (auto decorations = entry.Find("faces")) {
      for (size_t f = 0; f < decorations->Size(); ++f) {
        ShapePiece piece = ReadShapePiece(decorations->At(f));
        // The piece is captured by value because it lives for one turn of the loop. Template names
        // count from zero: a style with the id "x" and two decorations gives "x_face0" and
        // "x_face1".
        faces.faces.push_back(&content.AddTemplate(
            data.id + "_face" + std::to_string(f),
            [piece](engine::Entity& root) { BuildShapePiece(root, piece, "Decoration"); },
            /*carriesCube=*/false));
      }
    }
    // Catches both a missing "faces" list and an empty one, as the field is read as optional
    // above.
    if (faces.faces.empty()) entry.Fail("a style needs at least one face decoration in \"faces\"");
    content.AddStyleFaces(std::move(faces));

    // Obstacle models: the shapes, and the Blocker the start popup and the shatter sound read.
    // A style without them would fail the first obstacle face its track lays.
    {
      JsonNode obstacles = entry["obstacles"];
      if (obstacles.Size() == 0) obstacles.Fail("a style needs at least one obstacle model");
      std::vector<float> weights;
      for (size_t o = 0; o < obstacles.Size(); ++o) {
        JsonNode model = obstacles.At(o);
        model.OnlyFields({"id", "chance", "model", "blocker"});
        auto& blocker = content.Own(std::make_unique<game::BlockerInfo>());
        blocker.id = model["id"].Id();
        content.Register(blocker, model["id"]);
        JsonNode blockerNode = model["blocker"];
        blockerNode.OnlyFields({"icon", "onDestroy"});
        blocker.icon = blockerNode.String("icon", "");
        const std::string sound = blockerNode.String("onDestroy", "");
        // An empty or absent name leaves the blocker without a clip of its own; any other name
        // must be found.
        if (!sound.empty()) {
          blocker.onDestroy = content.FindClip(sound);
          if (!blocker.onDestroy) {
            blockerNode["onDestroy"].Fail("no clip in audio.json has the id \"" + sound + "\"");
          }
        }
        std::vector<ShapePiece> shapes;
        JsonNode pieces = model["model"];
        if (pieces.Size() == 0) pieces.Fail("an obstacle model needs at least one shape");
        for (size_t p = 0; p < pieces.Size(); ++p) shapes.push_back(ReadShapePiece(pieces.At(p)));
        // The callback keeps this pointer instead of a reference to the local name. It stays valid
        // because the content owns the BlockerInfo, and every Blocker built from the template
        // shares that one object.
        const game::BlockerInfo* info = &blocker;
        const engine::EntityTemplate& prefab = content.AddTemplate(
            blocker.id,
            [shapes = std::move(shapes), info](engine::Entity& root) {
              for (size_t p = 0; p < shapes.size(); ++p) {
                BuildShapePiece(root, shapes[p], "Shape" + std::to_string(p));
              }
              // Added to the root, next to the shapes, which are its children.
              root.AddComponent<game::Blocker>().info = info;
            },
            /*carriesCube=*/false);
        // Ties together the template, its weight and the same BlockerInfo the template hands to
        // its Blocker.
        data.obstaclePrefabs.push_back({&prefab, ReadWeight(model["chance"]), &blocker});
        weights.push_back(data.obstaclePrefabs.back().chance);
      }
      // Checked after the loop because the weights are judged as a set; a failure is reported on
      // the whole list.
      CheckWeights(obstacles, weights);
    }
    // Comes last, when the style has its scenery template and all its obstacles.
    content.AddStyle(data);
  });
  // Runs after every entry has been read, since any of them could be the one that describes a
  // given style.
  for (int s = 0; s < game::STYLE_COUNT; ++s) {
    if (!described[s]) {
      styles.Fail("the style " + std::string(game::STYLE_NAMES[s]) + " has no description");
    }
  }
}

}  // namespace content
