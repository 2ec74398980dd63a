#include <string>

#include "content/content_files.h"
#include "content/enum_names.h"
#include "content/game_content.h"
#include "content/json_node.h"
#include "engine/entity.h"
#include "engine/mesh_renderer.h"

namespace content {
namespace {

engine::Mesh ReadMesh(const JsonNode& node) {
  static constexpr std::array<std::string_view, 8> MESH_NAMES = {
      "Cube", "Sphere", "Cylinder", "Capsule", "Cone", "Quad", "Pyramid", "Torus"};
  return ReadEnum<engine::Mesh>(node, MESH_NAMES);
}

// One primitive shape placed in the world or on a face.
struct Piece {
  engine::Mesh mesh = engine::Mesh::Cube;
  engine::Vec3 position;
  engine::Vec3 rotation;
  engine::Vec3 scale = engine::Vec3::One();
  engine::Color color = engine::Color::White();
};

Piece ReadPiece(const JsonNode& node) {
  node.OnlyFields({"mesh", "position", "rotation", "scale", "color"});
  Piece piece;
  piece.mesh = ReadMesh(node["mesh"]);
  piece.position = node.Vec3("position", piece.position);
  piece.rotation = node.Vec3("rotation", piece.rotation);
  piece.scale = node.Vec3("scale", piece.scale);
  piece.color = node.Color("color", piece.color);
  return piece;
}

void BuildPiece(engine::Entity& parent, const Piece& piece, const std::string& name) {
  engine::Entity& entity = parent.CreateChild(name);
  entity.GetTransform().SetLocalPosition(piece.position);
  entity.GetTransform().SetLocalEulerAngles(piece.rotation);
  entity.GetTransform().SetLocalScale(piece.scale);
  auto& renderer = entity.AddComponent<engine::MeshRenderer>();
  renderer.mesh = piece.mesh;
  renderer.material->color = piece.color;
}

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
  bool described[game::STYLE_COUNT] = {};
  for (size_t i = 0; i < styles.Size(); ++i) {
    JsonNode entry = styles.At(i);
    entry.OnlyFields(
        {"id", "style", "background", "sky", "profile", "scenery", "faces", "obstacles"});
    auto& data = content.Own(std::make_unique<game::StyleData>());
    data.id = entry["id"].Id();
    content.Register(data, entry["id"]);
    data.style = ReadEnum<game::Style>(entry["style"], game::STYLE_NAMES);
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
    profile->tint = profileNode.Color("tint", profile->tint);
    profile->saturation = profileNode.Float("saturation", profile->saturation);
    profile->vignette = profileNode.Float("vignette", profile->vignette);
    data.profile = profile;

    std::vector<Piece> scenery;
    if (auto pieces = entry.Find("scenery")) {
      for (size_t p = 0; p < pieces->Size(); ++p) scenery.push_back(ReadPiece(pieces->At(p)));
    }
    data.spawnPrefab = &content.AddTemplate(
        data.id + "_scenery",
        [scenery](engine::Entity& root) {
          for (size_t p = 0; p < scenery.size(); ++p) {
            BuildPiece(root, scenery[p], "Scenery" + std::to_string(p));
          }
        },
        /*carriesCube=*/false);

    // Face decorations: each is one shape lying on a cube face.
    game::StyleFaces faces{data.style, {}};
    if (auto decorations = entry.Find("faces")) {
      for (size_t f = 0; f < decorations->Size(); ++f) {
        Piece piece = ReadPiece(decorations->At(f));
        faces.faces.push_back(&content.AddTemplate(
            data.id + "_face" + std::to_string(f),
            [piece](engine::Entity& root) { BuildPiece(root, piece, "Decoration"); },
            /*carriesCube=*/false));
      }
    }
    if (faces.faces.empty()) entry.Fail("a style needs at least one face decoration in \"faces\"");
    content.AddStyleFaces(std::move(faces));

    if (auto obstacles = entry.Find("obstacles"); obstacles && obstacles->Size() > 0) {
      obstacles->Fail("obstacle models are not read yet; leave the list empty");
    }
    content.AddStyle(data);
  }
  for (int s = 0; s < game::STYLE_COUNT; ++s) {
    if (!described[s]) {
      styles.Fail("the style " + std::string(game::STYLE_NAMES[s]) + " has no description");
    }
  }
}

}  // namespace content
