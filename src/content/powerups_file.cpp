/*
 * Turns powerups.json into the run's PowerupDefinitions and its MagnetVolume. An entry reaches
 * AddPowerup only after its fields were matched to its kind, its item and upgrade tree found by
 * key, and its button checked against the run_overlay layout. Those items, trees and layouts must
 * therefore be in the content before this file is read.
 */
#include <array>
#include <set>
#include <string>
#include <string_view>

#include "content/content_error.h"
#include "content/content_files.h"
#include "content/each_entry.h"
#include "content/enum_names.h"
#include "content/game_content.h"
#include "content/json_node.h"
#include "content/widget_layout.h"
#include "progression/upgrade_manager.h"

namespace content {
namespace {

// In the order of PowerupKind's enumerators: a new kind needs its name at the same place here and
// a case in the switch below.
constexpr std::array<std::string_view, 3> KINDS = {"HEART_REGENERATION", "MAGNET", "SLOW_TIME"};

// The slowest the bought steps could make time: they add to the authored scale.
float SlowestScale(const PowerupDefinition& slow) {
  float scale = slow.scale;
  if (!slow.upgrades) return scale;
  for (const game::UpgradePath& path : slow.upgrades->GetPaths()) {
    for (const game::PowerUpgrade& step : path.GetUpgrades()) {
      // Only steps that lower the scale count, over all paths together, so the sum is the worst
      // case whatever the player buys. A scale of 0.5 with steps of -0.25, -0.125 and +0.25 gives
      // 0.125.
      if (step.index == 0 && step.value < 0) scale += step.value;
    }
  }
  return scale;
}

}  // namespace

// powerups.json: the power-ups of a run, the buttons of the run overlay that drive them, and the
// runner's magnet volume.
void LoadPowerups(const JsonNode& file, GameContent& content) {
  file.OnlyFields({"magnet", "powerups"});
  const WidgetLayout& overlay = content.Layout("run_overlay");
  JsonNode list = file["powerups"];
  // Both sets outlive the single entry, which is how a later one is found to reuse an id or a
  // button.
  std::set<std::string> ids, buttons;
  ReadEachEntry(list, content, [&](const JsonNode& entry, size_t) {
    auto& powerup = content.Own(std::make_unique<PowerupDefinition>());
    powerup.kind = ReadEnum<PowerupKind>(entry["kind"], KINDS);
    // The kind is read first because it decides which fields are allowed: "scale" on a magnet
    // fails here instead of being ignored.
    switch (powerup.kind) {
      case PowerupKind::HEART_REGENERATION:
        entry.OnlyFields({"id", "kind", "name", "item", "upgrades", "duration", "cooldown",
                          "colors", "button", "heartsToRegenerate"});
        break;
      case PowerupKind::MAGNET:
        entry.OnlyFields(
            {"id", "kind", "name", "item", "upgrades", "duration", "cooldown", "colors", "button"});
        break;
      case PowerupKind::SLOW_TIME:
        entry.OnlyFields({"id", "kind", "name", "item", "upgrades", "duration", "cooldown",
                          "colors", "button", "scale", "aberrationScale"});
        break;
    }
    powerup.id = entry["id"].Id();
    if (!ids.insert(powerup.id).second) {
      entry["id"].Fail("the power-up \"" + powerup.id + "\" is defined twice");
    }
    powerup.name = entry["name"].Id();
    const std::string itemKey = entry["item"].Id();
    powerup.item = content.FindItem(itemKey);
    if (!powerup.item) entry["item"].Fail("no item has the key \"" + itemKey + "\"");
    // Without this field upgrades stays null, and SlowestScale then returns the authored scale
    // alone.
    if (std::optional<JsonNode> tree = entry.Find("upgrades")) {
      powerup.upgrades = content.FindTree(tree->Id());
      if (!powerup.upgrades) tree->Fail("no upgrade tree has the key \"" + tree->String() + "\"");
    }
    powerup.duration = entry["duration"].Float();
    if (powerup.duration < 0) entry["duration"].Fail("a use cannot last less than no time");
    powerup.cooldown = entry.Float("cooldown", powerup.cooldown);
    if (powerup.cooldown < 0) entry["cooldown"].Fail("a cooldown cannot be shorter than none");
    // Read for every kind, but OnlyFields lets the field through for heart regeneration alone, so
    // the others get 0.
    powerup.heartsToRegenerate = entry.Float("heartsToRegenerate", 0);
    if (powerup.heartsToRegenerate < 0) {
      entry["heartsToRegenerate"].Fail("hearts are given back, never taken");
    }
    if (powerup.kind == PowerupKind::SLOW_TIME) {
      powerup.scale = entry["scale"].Float();
      // At a time scale of 0 the use's own steps would never pass, and the game would stand still.
      if (SlowestScale(powerup) <= 0) {
        entry["scale"].Fail("the time scale, with every slowing upgrade bought, must stay above 0");
      }
      powerup.aberrationScale = entry.Float("aberrationScale", powerup.aberrationScale);
    }
    JsonNode colors = entry["colors"];
    colors.OnlyFields({"primary", "secondary"});
    powerup.colors.Primary = colors["primary"].Color();
    powerup.colors.Secondary = colors["secondary"].Color();
    // Runs after both colours are set, so that it sees the authored values.
    powerup.colors.OnEnable();
    powerup.button = entry["button"].Id();
    if (!buttons.insert(powerup.button).second) {
      entry["button"].Fail("the button \"" + powerup.button + "\" already drives a power-up");
    }
    // The button's widgets, found again when the run overlay is built.
    try {
      // The slots are looked up only for the check and their results dropped. A button at
      // "Bar/Magnet" must be both a button and an image, with an image at "Bar/Magnet/Cooldown"
      // and a text at "Bar/Magnet/Uses".
      overlay.Slot<engine::Button>(powerup.button);
      overlay.Slot<engine::Image>(powerup.button);
      overlay.Slot<engine::Image>(powerup.button + "/Cooldown");
      overlay.Slot<engine::Text>(powerup.button + "/Uses");
    } catch (const ContentError& missing) {
      // Raised again from the button field, so the message points at powerups.json rather than
      // only at the layout.
      entry["button"].Fail(missing.what());
    }
    content.AddPowerup(powerup);
  });

  JsonNode magnet = file["magnet"];
  magnet.OnlyFields({"radius", "speed", "unfollowAfter"});
  MagnetVolume volume;
  volume.radius = magnet["radius"].FloatAbove(0);
  volume.speed = magnet["speed"].FloatAbove(0);
  // A pickup that stopped following at once would never leave its face.
  volume.unfollowAfter = magnet["unfollowAfter"].FloatAbove(0);
  // The pickup templates hold a reference to the content's magnet values, so these must be set
  // before the first pickup is built.
  content.SetMagnetVolume(volume);
}

}  // namespace content
