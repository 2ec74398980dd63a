#include <fmt/format.h>

#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "content/content_files.h"
#include "content/each_entry.h"
#include "content/enum_names.h"
#include "content/game_content.h"
#include "content/json_node.h"
#include "content/shape_piece.h"
#include "engine/collider.h"
#include "engine/entity.h"
#include "pickups/artifact.h"
#include "pickups/coin.h"
#include "pickups/heart_collectable.h"
#include "pickups/level_collectable.h"
#include "pickups/shield_collectable.h"
#include "pickups/stone_collectable.h"

namespace content {
namespace {

enum class PickupKind {
  Coin,
  HeartCollectable,
  ShieldCollectable,
  Artifact,
  LevelCollectable,
  StoneCollectable,
  Collectable
};
constexpr std::array<std::string_view, 7> PICKUP_KINDS = {
    "Coin",       "HeartCollectable", "ShieldCollectable",
    "Artifact",   "LevelCollectable", "StoneCollectable",
    "Collectable"};

// How far above its face a pickup floats, so the runner's body passes through it.
constexpr float HOVER = 0.7f;

struct PickupLook {
  std::string id;
  PickupKind kind = PickupKind::Collectable;
  float value = 0;
  bool destroyOnExit = false;
  game::Item* item = nullptr;
  engine::Vec3 spin;
  ShapePiece shape;
};

game::Collectable& AddKind(engine::Entity& root, const PickupLook& look) {
  switch (look.kind) {
    case PickupKind::Coin: {
      auto& coin = root.AddComponent<game::Coin>();
      coin.rotation = look.spin;
      return coin;
    }
    case PickupKind::HeartCollectable:
      return root.AddComponent<game::HeartCollectable>();
    case PickupKind::ShieldCollectable:
      return root.AddComponent<game::ShieldCollectable>();
    case PickupKind::Artifact:
      return root.AddComponent<game::Artifact>();
    case PickupKind::LevelCollectable:
      return root.AddComponent<game::LevelCollectable>();
    case PickupKind::StoneCollectable:
      return root.AddComponent<game::StoneCollectable>();
    case PickupKind::Collectable:
      break;
  }
  return root.AddComponent<game::Collectable>();
}

void BuildPickup(engine::Entity& root, const PickupLook& look, const MagnetVolume& magnet) {
  root.GetTransform().SetLocalPosition({0, HOVER, 0});
  auto& volume = root.AddComponent<engine::Collider>();
  volume.shape = engine::Collider::Shape::Sphere;
  volume.radius = 0.45f;
  volume.isTrigger = true;
  game::Collectable& pickup = AddKind(root, look);
  pickup.id = look.id;
  pickup.value = look.value;
  pickup.destroyOnExit = look.destroyOnExit;
  pickup.speed = magnet.speed;
  pickup.unfollowAfter = magnet.unfollowAfter;
  pickup.SetParentItem(look.item);
  BuildShapePiece(root, look.shape, "Shape");
}

}  // namespace

// pickups.json: the pickups of a run, one id per kind, each with its shape and amount.
void LoadPickups(const JsonNode& file, GameContent& content) {
  file.OnlyFields({"pickups", "spawnChances"});
  JsonNode pickups = file["pickups"];
  // What each kind scores, as its first pickup says: none, or a score per unit of value.
  std::map<PickupKind, std::pair<std::string, std::optional<float>>> kindScores;
  ReadEachEntry(pickups, content, [&](const JsonNode& entry, size_t) {
    entry.OnlyFields({"id", "kind", "value", "score", "item", "destroyOnExit", "spin", "mesh",
                      "position", "rotation", "scale", "color"});
    PickupLook look;
    look.id = entry["id"].Id();
    // Spawning and goals tell pickups apart by id alone, so one id names one kind.
    if (content.FindPickup(look.id)) {
      entry["id"].Fail("the pickup id \"" + look.id + "\" is already used by another pickup");
    }
    look.kind = ReadEnum<PickupKind>(entry["kind"], PICKUP_KINDS);
    look.value = entry.Float("value", 0);
    // The amount is healed, shielded, scored and tallied: none of these can be taken away.
    if (!std::isfinite(look.value) || look.value < 0) {
      entry["value"].Fail("expected an amount of zero or more");
    }
    look.destroyOnExit = entry.Bool("destroyOnExit", false);
    look.spin = entry.Vec3("spin", {});
    if (auto itemNode = entry.Find("item")) {
      std::string key = itemNode->Id();
      look.item = content.FindItem(key);
      if (!look.item) itemNode->Fail("no item has the key \"" + key + "\"");
    }
    look.shape.mesh = ReadMesh(entry["mesh"]);
    look.shape.rotation = entry.Vec3("rotation", {});
    look.shape.scale = entry.Vec3("scale", engine::Vec3::One() * 0.5f);
    look.shape.color = entry.Color("color", engine::Color::White());
    // The magnet's flight values come later, in powerups.json; templates are built only once
    // every file is read.
    const engine::EntityTemplate& made = content.AddTemplate(
        look.id,
        [look, &magnet = content.Magnet()](engine::Entity& root) {
          BuildPickup(root, look, magnet);
        },
        /*carriesCube=*/false);
    content.AddPickup(look.id, made);
    std::optional<float> score;
    if (auto scoreNode = entry.Find("score")) {
      score = scoreNode->Float();
      if (!std::isfinite(*score) || *score < 0) scoreNode->Fail("expected a score of zero or more");
    }
    // One counter takes every pickup of its kind, whatever its id, so a kind scores alike.
    auto [first, isFirst] = kindScores.try_emplace(look.kind, look.id, score);
    if (isFirst) {
      if (score) content.AddScoredPickup({&made, *score});
    } else if (first->second.second != score) {
      const auto& [firstId, firstScore] = first->second;
      const JsonNode where = score ? entry["score"] : entry;
      where.Fail("every " + std::string(PICKUP_KINDS[static_cast<size_t>(look.kind)]) +
                 " scores alike, as one counter takes them all: \"" + firstId + "\" scores " +
                 (firstScore ? fmt::format("{}", *firstScore) : std::string("nothing")));
    }
    if (look.item && !look.item->collectablePrefab) look.item->collectablePrefab = &made;
  });

  // The pickups the run lays on empty faces as it goes, besides those the goals ask for.
  if (auto chances = file.Find("spawnChances")) {
    ReadEachEntry(*chances, content, [&](const JsonNode& entry, size_t) {
      entry.OnlyFields({"pickup", "afterAmountOfCube", "max", "active"});
      game::CollectableSpawnChance chance;
      std::string pickup = entry["pickup"].Id();
      chance.collectableToSpawn = content.FindPickup(pickup);
      if (!chance.collectableToSpawn)
        entry["pickup"].Fail("no pickup is called \"" + pickup + "\"");
      chance.afterAmountOfCube = entry.Int("afterAmountOfCube", chance.afterAmountOfCube);
      if (chance.afterAmountOfCube < 1)
        entry["afterAmountOfCube"].Fail("an interval of at least one cube");
      chance.max = entry.Int("max", chance.max);
      chance.active = entry.Bool("active", chance.active);
      content.AddSpawnChance(chance);
    });
  }
}

}  // namespace content
