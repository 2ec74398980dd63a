/*
 * Reads the island's JSON into the IslandContent held by GameContent, stopping at the first value
 * that breaks a rule. LoadIsland runs the helpers in a fixed order: the grid first, because cells
 * are checked against its size and tiles, then the loot tables that boxes look up, then the areas.
 * Areas take two passes with the area map read in between, so that an interactable can be checked
 * against its own area's cells. Items and upgrade trees must already be in the content. The checks
 * count on Fail not returning, since the lines after them use the values they guard.
 */
#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "content/content_files.h"
#include "content/enum_names.h"
#include "content/game_content.h"
#include "content/json_node.h"
#include "core/world_save_data.h"
#include "progression/loot_table.h"

namespace content {
namespace {

using Tile = IslandContent::Tile;
using Kind = IslandContent::Kind;

// The names stand in the order of the Tile enumerators, from water for Water to wall for Wall, and
// the two lists must be kept in step.
constexpr std::array<std::string_view, 4> TILE_NAMES{"water", "sand", "ground", "wall"};
// Same order as the Kind enumerators: obstacle, box, altar.
constexpr std::array<std::string_view, 3> KIND_NAMES{"obstacle", "box", "altar"};
constexpr std::array<std::string_view, 2> AREA_STATE_NAMES{"LOCKED", "UNLOCKED"};
// Marks a cell of the area map that belongs to no area. No area may use it as its own mark, or its
// cells would be skipped when the map is read.
constexpr char NO_AREA = '-';
// The models the island scene has for an obstacle.
constexpr std::array<std::string_view, 4> SHAPE_NAMES{"rock", "log", "pillar", "statue"};

// The land rule for interactables and for the start cell. The scene builder repeats the same test
// when it fills the walk grid's land, so a walkable tile kind added here must be added there too.
bool CanStandOn(Tile tile) {
  return tile == Tile::Sand || tile == Tile::Ground;
}

// Needs the island's width and height, so ReadGrid must have run. Cells count from 0: on a 10 x 8
// grid the last valid cell is [9, 7], and [10, 7] fails. Callers pass the result to TileAt and
// AreaAt, which index without a bounds check of their own.
platform::GridCell ReadCell(const JsonNode& node, const IslandContent& island) {
  if (!node.IsArray() || node.Size() != 2) node.Fail("a cell is written [x, y]");
  platform::GridCell cell{node.At(0).Int(), node.At(1).Int()};
  if (cell.x < 0 || cell.y < 0 || cell.x >= island.width || cell.y >= island.height) {
    node.Fail("the cell lies outside the " + std::to_string(island.width) + " x " +
              std::to_string(island.height) + " grid");
  }
  return cell;
}

// Both maps are written with the north row first, as a designer sees the island from above.
void ReadGrid(const JsonNode& grid, IslandContent& island) {
  // Fills cellSize, width, height and tiles. The area map is only measured here; its marks are
  // resolved in LoadIsland, once the areas they name are known.
  grid.OnlyFields({"cellSize", "legend", "terrain", "areaMap"});
  island.cellSize = grid.Float("cellSize", 1);
  if (island.cellSize <= 0) grid["cellSize"].Fail("a cell needs a size above 0");
  JsonNode legend = grid["legend"];
  if (!legend.IsObject()) legend.Fail("the legend maps one character to a tile kind");
  std::map<char, Tile> tileOf;
  for (const std::string& symbol : legend.Keys()) {
    // One character means one byte here and in the rows below, so a symbol encoded in several
    // bytes is refused.
    if (symbol.size() != 1) legend[symbol].Fail("a legend entry stands for one character");
    tileOf[symbol[0]] = ReadEnum<Tile>(legend[symbol], TILE_NAMES);
  }
  JsonNode terrain = grid["terrain"];
  JsonNode areaMap = grid["areaMap"];
  island.height = static_cast<int>(terrain.Size());
  if (island.height == 0) terrain.Fail("the island needs at least one row");
  // Both maps must have the same number of rows and, further down, the same row length. LoadIsland
  // later indexes the area map by the terrain's size without checking again.
  if (areaMap.Size() != terrain.Size()) {
    areaMap.Fail("the area map has " + std::to_string(areaMap.Size()) + " rows, the terrain " +
                 std::to_string(terrain.Size()));
  }
  // The first row sets the width that every other row of both maps is held to.
  island.width = static_cast<int>(terrain.At(0).String().size());
  island.tiles.assign(static_cast<size_t>(island.width * island.height), Tile::Water);
  for (int row = 0; row < island.height; ++row) {
    JsonNode line = terrain.At(static_cast<size_t>(row));
    JsonNode marks = areaMap.At(static_cast<size_t>(row));
    const std::string text = line.String();
    if (static_cast<int>(text.size()) != island.width) {
      line.Fail("every row has " + std::to_string(island.width) + " cells, this one " +
                std::to_string(text.size()));
    }
    if (static_cast<int>(marks.String().size()) != island.width) {
      marks.Fail("every row has " + std::to_string(island.width) + " cells, this one " +
                 std::to_string(marks.String().size()));
    }
    // Rows run from north to south while y grows northward, so the order is flipped: with 3 rows,
    // rows 0, 1 and 2 become y 2, 1 and 0. LoadIsland flips the area map the same way, and the two
    // must agree or areas would lie mirrored on the terrain.
    const int y = island.height - 1 - row;
    for (int x = 0; x < island.width; ++x) {
      auto tile = tileOf.find(text[static_cast<size_t>(x)]);
      if (tile == tileOf.end()) {
        line.Fail(std::string("the character '") + text[static_cast<size_t>(x)] +
                  "' is not in the legend");
      }
      // On a grid 4 wide and 3 high, the second character of the first row is x 1, y 2 and lands
      // at index 2 * 4 + 1 = 9.
      island.tiles[island.Index({x, y})] = tile->second;
    }
  }
}

// Must run after the items are loaded, since each reward is resolved to its item here, and before
// the areas, whose boxes look their table up by id.
void ReadLootTables(const JsonNode& tables, GameContent& content) {
  std::set<std::string> ids;
  for (size_t t = 0; t < tables.Size(); ++t) {
    JsonNode entry = tables.At(t);
    entry.OnlyFields({"id", "items"});
    // The content owns the table; boxes later keep a plain pointer to it.
    auto& table = content.Own(std::make_unique<game::LootTable>());
    // The prefix becomes part of the stored id: an entry "beach" is kept as "loot_beach".
    // ReadInteractable adds the same prefix when it looks a table up, so the two places must
    // change together.
    table.id = "loot_" + entry["id"].Id();
    if (!ids.insert(table.id).second) entry["id"].Fail("the loot table is defined twice");
    content.Register(table, entry["id"]);
    JsonNode items = entry["items"];
    if (items.Size() == 0) items.Fail("a reward box must have something to give");
    for (size_t i = 0; i < items.Size(); ++i) {
      JsonNode line = items.At(i);
      line.OnlyFields({"item", "quantity"});
      const std::string key = line["item"].Id();
      const game::Item* item = content.FindItem(key);
      if (!item) line["item"].Fail("no item has the key \"" + key + "\"");
      const int quantity = line["quantity"].Int();
      // Zero is refused as well as negative numbers, so no reward line is empty.
      if (quantity <= 0) line["quantity"].Fail("a reward gives at least one");
      table.items.push_back({item, quantity});
    }
    content.AddLootTable(table);
  }
}

// Area and interactable records share the world file with the player's own two keys, so every
// key must be unique there and neither of those two.
void ClaimKey(std::set<std::string>& keys, const std::string& key, const JsonNode& where) {
  // The caller keeps one set for the whole island, holding area keys and interactable keys side by
  // side. The reserved keys are tested first so that a clash with the player's record gets its own
  // message.
  if (key == game::WorldSaveData::PLAYER_KEY || key == game::WorldSaveData::PLAYER_DATA_KEY) {
    where.Fail("\"" + key + "\" is the key of the player's own record in the world save");
  }
  if (!keys.insert(key).second) where.Fail("the key \"" + key + "\" is used twice on the island");
}

// Needs a filled grid and registered loot tables. It checks what the node says by itself; whether
// the key is unique, the cell is free and the cell lies in the right area is checked by
// LoadIsland, which knows the other interactables.
IslandContent::Interactable ReadInteractable(const JsonNode& node, const IslandContent& island,
                                             GameContent& content) {
  IslandContent::Interactable thing;
  thing.kind = ReadEnum<Kind>(node["kind"], KIND_NAMES);
  // The kind is read first because it decides which fields are allowed. An altar has no cost,
  // shape or turn, so its list is short.
  if (thing.kind == Kind::Altar) {
    node.OnlyFields({"kind", "key", "cell", "tree", "title"});
  } else {
    node.OnlyFields({"kind", "key", "cell", "cost", "shape", "lootTable", "rotation", "duration",
                     "ease", "removeAfter", "confirmationHeader", "confirmation"});
  }
  thing.key = node["key"].Id();
  thing.cell = ReadCell(node["cell"], island);
  // ReadCell has already kept the cell inside the grid, which TileAt relies on.
  if (!CanStandOn(island.TileAt(thing.cell))) {
    node["cell"].Fail("it stands in the water or in a wall");
  }
  if (thing.kind == Kind::Altar) {
    const std::string tree = node["tree"].Id();
    thing.tree = content.FindTree(tree);
    if (!thing.tree) node["tree"].Fail("no upgrade tree has the key \"" + tree + "\"");
    thing.title = node["title"].Id();
    // Altars leave here with the struct's defaults for everything below, including a cost of 0.
    return thing;
  }
  // An obstacle or box that names no cost is priced at 1, not at the struct's default of 0.
  // Something free has to say 0.
  thing.cost = node.Int("cost", 1);
  if (thing.cost < 0) node["cost"].Fail("a price cannot be negative");
  thing.confirmationHeader = node["confirmationHeader"].Id();
  thing.confirmation = node["confirmation"].Id();
  thing.rotation = node.Vec3("rotation", {});
  thing.duration = node.Float("duration", 1);
  if (thing.duration < 0) node["duration"].Fail("a turn cannot take negative time");
  thing.removeAfter = node.Bool("removeAfter", false);
  // Without an "ease" field the struct's InOutCubic stays. A name that is given but unknown fails
  // instead of falling back to it.
  if (auto ease = node.Find("ease")) {
    std::optional<platform::Ease> found = platform::Easing::Find(ease->String());
    if (!found) ease->Fail("\"" + ease->String() + "\" is not an easing");
    thing.ease = *found;
  }
  // The shape goes with obstacles and the loot table with boxes, so a box must name its table
  // while an obstacle without a shape becomes a rock.
  if (thing.kind == Kind::Obstacle) {
    thing.shape = node.String("shape", "rock");
    if (std::find(SHAPE_NAMES.begin(), SHAPE_NAMES.end(), thing.shape) == SHAPE_NAMES.end()) {
      node["shape"].Fail("\"" + thing.shape + "\" is none of rock, log, pillar, statue");
    }
  } else {
    const std::string table = node["lootTable"].Id();
    thing.lootTable = content.FindLootTable("loot_" + table);
    if (!thing.lootTable) node["lootTable"].Fail("no loot table has the id \"" + table + "\"");
  }
  return thing;
}

IslandContent::Pose ReadPose(const JsonNode& node) {
  node.OnlyFields({"position", "lookAt"});
  IslandContent::Pose pose{node["position"].Vec3(), node["lookAt"].Vec3()};
  const engine::Vec3 sight = pose.lookAt - pose.position;
  // Compares the squared length, which spares a square root: 1e-6 means the two points are less
  // than 0.001 units apart. Such a short line gives no usable direction to look in.
  if (sight.x * sight.x + sight.y * sight.y + sight.z * sight.z < 1e-6f) {
    node["lookAt"].Fail("a camera cannot look at the point it stands on");
  }
  return pose;
}

// The faces of the box count as inside, so a camera may start exactly on a limit.
bool Inside(engine::Vec3 point, engine::Vec3 min, engine::Vec3 max) {
  return point.x >= min.x && point.y >= min.y && point.z >= min.z && point.x <= max.x &&
         point.y <= max.y && point.z <= max.z;
}

void ReadCamera(const JsonNode& node, IslandContent::Camera& camera) {
  node.OnlyFields({"position", "lookAt", "start", "zoomOut", "fieldOfView", "blendTime",
                   "transitionTime", "limits", "dragSpeed", "zoomSpeed"});
  // The playing pose is written straight into the camera node, while the start and zoomed-out
  // poses are nodes of their own with the same two fields.
  camera.playing = {node["position"].Vec3(), node["lookAt"].Vec3()};
  camera.start = ReadPose(node["start"]);
  camera.zoomedOut = ReadPose(node["zoomOut"]);
  camera.fieldOfView = node.Float("fieldOfView", 60);
  // Both ends are excluded: 1 and 179 themselves are refused.
  if (camera.fieldOfView <= 1 || camera.fieldOfView >= 179) {
    node["fieldOfView"].Fail("a field of view is between 1 and 179 degrees");
  }
  camera.blendTime = node.Float("blendTime", 1);
  camera.transitionTime = node.Float("transitionTime", 1);
  // Zero passes for either time.
  if (camera.blendTime < 0 || camera.transitionTime < 0) {
    node.Fail("camera times cannot be negative");
  }
  JsonNode limits = node["limits"];
  limits.OnlyFields({"min", "max"});
  camera.limitsMin = limits["min"].Vec3();
  camera.limitsMax = limits["max"].Vec3();
  // An axis on which min is larger than max holds no point, so swapped limits fail here too.
  if (!Inside(camera.playing.position, camera.limitsMin, camera.limitsMax)) {
    limits.Fail("the playing position must lie inside the limits, or the first drag jumps");
  }
  camera.dragSpeed = node.Float("dragSpeed", 0.05f);
  camera.zoomSpeed = node.Float("zoomSpeed", 2);
}

void ReadFog(const JsonNode& node, IslandContent::Fog& fog) {
  node.OnlyFields({"delay", "spacing", "height", "size", "color"});
  fog.delay = node.Float("delay", 1);
  if (fog.delay < 0) node["delay"].Fail("the fog cannot lift before it is told to");
  fog.spacing = node.Int("spacing", 3);
  if (fog.spacing < 1) node["spacing"].Fail("clouds stand at least one cell apart");
  fog.height = node.Float("height", 3);
  // Size and colour are read without a fallback, unlike the delay, spacing and height above.
  fog.size = node["size"].Vec3();
  fog.color = node["color"].Color();
}

}  // namespace

// island.json: the world map. Its grid, the areas that fog hides until their obstacles are paid
// for, the reward boxes and altars in them, and the dice the moves come from.
void LoadIsland(const JsonNode& file, GameContent& content) {
  file.OnlyFields({"grid", "start", "walkSpeed", "camera", "fog", "lootTables", "areas", "dice",
                   "altarColors"});
  IslandContent& island = content.MutableIsland();
  // The grid comes before everything that names a cell, and the loot tables before the boxes that
  // refer to them.
  ReadGrid(file["grid"], island);
  ReadLootTables(file["lootTables"], content);

  island.walkSpeed = file.Float("walkSpeed", 4);
  if (island.walkSpeed <= 0) file["walkSpeed"].Fail("the character must be able to walk");
  ReadCamera(file["camera"], island.camera);
  ReadFog(file["fog"], island.fog);

  std::set<std::string> keys;
  // Maps each mark to its area's position in the list, the same number that areaOfCell stores.
  std::map<char, int> areaOfMark;
  JsonNode areas = file["areas"];
  // First pass: everything about an area except its interactables. Those need areaOfCell, which
  // can be filled only once all marks are known.
  for (size_t a = 0; a < areas.Size(); ++a) {
    JsonNode node = areas.At(a);
    node.OnlyFields({"key", "name", "mark", "state", "interactables"});
    IslandContent::Area area;
    area.key = node["key"].Id();
    ClaimKey(keys, area.key, node["key"]);
    area.name = node["name"].Id();
    const std::string mark = node["mark"].String();
    if (mark.size() != 1 || mark[0] == NO_AREA) {
      node["mark"].Fail(std::string("an area's mark is one character other than '") + NO_AREA +
                        "'");
    }
    area.mark = mark[0];
    // emplace leaves an existing entry alone and reports it, which is how a second area with the
    // same mark is caught.
    if (!areaOfMark.emplace(area.mark, static_cast<int>(a)).second) {
      node["mark"].Fail("two areas have the mark '" + mark + "'");
    }
    // An area that names no state stays LOCKED.
    if (auto state = node.Find("state")) {
      area.state = ReadEnum<game::AreaState>(*state, AREA_STATE_NAMES);
    }
    island.areas.push_back(std::move(area));
  }
  if (island.areas.empty()) areas.Fail("the island needs at least one area");

  JsonNode areaMap = file["grid"]["areaMap"];
  // Cells start out as -1, and those marked '-' keep that value.
  island.areaOfCell.assign(island.tiles.size(), -1);
  // Counts the cells of each area, so that one never drawn on the map can be reported in the
  // second pass.
  std::vector<int> cellsOfArea(island.areas.size(), 0);
  for (int row = 0; row < island.height; ++row) {
    const std::string marks = areaMap.At(static_cast<size_t>(row)).String();
    for (int x = 0; x < island.width; ++x) {
      const char mark = marks[static_cast<size_t>(x)];
      if (mark == NO_AREA) continue;
      auto found = areaOfMark.find(mark);
      if (found == areaOfMark.end()) {
        areaMap.At(static_cast<size_t>(row))
            .Fail(std::string("no area has the mark '") + mark + "'");
      }
      // The same row flip as in ReadGrid: with 3 rows, row 0 is y 2.
      island.areaOfCell[island.Index({x, island.height - 1 - row})] = found->second;
      ++cellsOfArea[static_cast<size_t>(found->second)];
    }
  }

  // Indices of the cells that hold an interactable, across all areas. The start cell is tested
  // against it as well.
  std::set<size_t> taken;
  // Second pass: island.areas and the JSON list have the same order, so index a names the same
  // area in both and is also its number in areaOfCell.
  for (size_t a = 0; a < island.areas.size(); ++a) {
    IslandContent::Area& area = island.areas[a];
    JsonNode node = areas.At(a);
    if (cellsOfArea[a] == 0) node["mark"].Fail("the area map has no cell of this area");
    JsonNode things = node["interactables"];
    int obstacles = 0;
    for (size_t i = 0; i < things.Size(); ++i) {
      JsonNode thingNode = things.At(i);
      IslandContent::Interactable thing = ReadInteractable(thingNode, island, content);
      // Interactables are claimed under their area's key: "rock1" in "beach" becomes
      // "beach_rock1". Two areas may therefore both have a "rock1", but an area that is itself
      // called "beach_rock1" would clash.
      ClaimKey(keys, area.key + "_" + thing.key, thingNode["key"]);
      if (island.AreaAt(thing.cell) != static_cast<int>(a)) {
        thingNode["cell"].Fail("the cell lies outside the area \"" + area.key + "\"");
      }
      if (!taken.insert(island.Index(thing.cell)).second) {
        thingNode["cell"].Fail("something else already stands on this cell");
      }
      // Only obstacles count towards opening an area; boxes and altars do not.
      if (thing.kind == Kind::Obstacle) ++obstacles;
      area.interactables.push_back(std::move(thing));
    }
    if (area.state == game::AreaState::LOCKED && obstacles == 0) {
      things.Fail("a locked area needs an obstacle: clearing its obstacles is what opens it");
    }
  }

  JsonNode start = file["start"];
  island.start = ReadCell(start, island);
  const int startArea = island.AreaAt(island.start);
  // The order of the tests matters: startArea must be known not to be -1 before it indexes the
  // areas.
  if (!CanStandOn(island.TileAt(island.start)) || taken.contains(island.Index(island.start)) ||
      startArea < 0 ||
      island.areas[static_cast<size_t>(startArea)].state != game::AreaState::UNLOCKED) {
    start.Fail("the character must start on free land of an unlocked area");
  }

  JsonNode colors = file["altarColors"];
  colors.OnlyFields({"button", "text"});
  auto readScheme = [](const JsonNode& node, game::ColorScheme& scheme) {
    node.OnlyFields({"primary", "secondary", "third"});
    scheme.Primary = node["primary"].Color();
    scheme.Secondary = node["secondary"].Color();
    // Falls back to the secondary colour, so that one has to be read first.
    scheme.Third = node.Color("third", scheme.Secondary);
    // Called once all three colours are in place.
    scheme.OnEnable();
  };
  readScheme(colors["button"], island.upgradeButtonColors);
  readScheme(colors["text"], island.upgradeTextColors);

  JsonNode dice = file["dice"];
  dice.OnlyFields({"min", "max", "rolls", "timeBetweenRolls", "coinCost", "faces"});
  island.dice.min = dice["min"].Int();
  island.dice.max = dice["max"].Int();
  // A die with a single face, such as min 3 and max 3, is allowed.
  if (island.dice.min < 1 || island.dice.max < island.dice.min) {
    dice.Fail("a die's faces run from a min of 1 or more up to a max no smaller");
  }
  island.dice.rolls = dice.Int("rolls", 5);
  if (island.dice.rolls < 1) dice["rolls"].Fail("a roll shows at least one face");
  island.dice.timeBetweenRolls = dice.Float("timeBetweenRolls", 0.1f);
  if (island.dice.timeBetweenRolls < 0) dice["timeBetweenRolls"].Fail("cannot be negative");
  island.dice.coinCost = dice.Int("coinCost", 1);
  if (island.dice.coinCost < 0) dice["coinCost"].Fail("a price cannot be negative");
  if (std::optional<JsonNode> faces = dice.Find("faces")) {
    for (size_t i = 0; i < faces->Size(); ++i) island.dice.faces.push_back(faces->At(i).Id());
    // Pictures are counted up to max, not for the range from min: a die from 3 to 6 still needs
    // six, because face k is looked up at k - 1. Extra pictures do no harm, and leaving the field
    // out shows numbers instead.
    if (static_cast<int>(island.dice.faces.size()) < island.dice.max) {
      faces->Fail("picture k shows face k: a die up to " + std::to_string(island.dice.max) +
                  " needs as many pictures");
    }
  }
}

}  // namespace content
