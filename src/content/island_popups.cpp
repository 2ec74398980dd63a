/*
 * Teaches the registries how to fill the island's popup components from a layout and what its
 * named actions do, then hands the finished templates to the content. RegisterIslandParts stores
 * functions that run later, when a layout's parts are wired or an action fires. Many of them hold
 * the content by reference, so it has to outlive the registries' use of it. AddIslandPopups first
 * checks the boxes against the chest popup's slots and then records the four templates.
 */
#include "content/island_popups.h"

#include <iterator>
#include <string>
#include <vector>

#include "content/content_error.h"
#include "content/game_content.h"
#include "content/template_parts.h"
#include "content/widget_layout.h"
#include "engine/button.h"
#include "engine/entity.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/text.h"
#include "progression/altar_popup.h"
#include "progression/box.h"
#include "progression/box_opener.h"
#include "progression/box_opener_button.h"
#include "progression/box_slot_reveal.h"
#include "progression/dice_roll_ui.h"
#include "progression/dice_tumble.h"
#include "progression/dice_ui.h"
#include "progression/levelup_popup.h"
#include "progression/path_ui.h"
#include "progression/upgrade_button.h"
#include "ui/custom_popup.h"

namespace content {
namespace {

// The slots a box's table is dealt onto; each must find an entry of it.
constexpr const char* SLOTS[] = {"Slots/Slot1", "Slots/Slot2", "Slots/Slot3"};

// Turns a JSON list into strings in the same order. An empty list is accepted and gives an empty
// vector; anything that is not a list fails.
std::vector<std::string> ReadTexts(const JsonNode& node) {
  if (!node.IsArray()) node.Fail("expected a list of texts");
  std::vector<std::string> texts;
  for (size_t i = 0; i < node.Size(); ++i) texts.push_back(node.At(i).String());
  return texts;
}

// A label whose designed text is the format its number is shown in ("{0}").
template <auto Label, auto Format>
auto FormattedLabel() {
  // Binds the label and takes its text as the format in one step. It must run while the label
  // still shows the designed text: once a number has been written over "{0}", the placeholder is
  // gone.
  return [](game::DiceUI& dice, engine::Text& text) {
    dice.*Label = &text;
    dice.*Format = text.text;
  };
}

// The Init functions read the island's dice when they run, not when they are registered, so
// registering does not need island.json to be loaded yet.
void RegisterDiceComponents(ComponentRegistry& components, const GameContent& content) {
  components.Add<game::DiceRollUI>("DiceRollUI")
      .Init([&content](game::DiceRollUI& die) {
        const IslandContent::Dice& dice = content.Island().dice;
        die.rolls = dice.rolls;
        die.timeBetweenRolls = dice.timeBetweenRolls;
        // Picture k - 1 belongs to face k. The list may be empty, which makes the die show
        // numbers.
        die.diceEyeSprites = dice.faces;
      })
      .Field("image", &game::DiceRollUI::image)
      // A die with pictures of its faces hides the number it would show without them.
      .Widget<engine::Text>("diceText", [](game::DiceRollUI& die, engine::Text& face) {
        die.diceText = &face;
        // Relies on Init having filled diceEyeSprites before this widget is bound; otherwise the
        // list would still be empty and the number would stay visible over the picture.
        if (!die.diceEyeSprites.empty()) face.GetEntity().SetActive(false);
      });
  // The two frame lists are plain lists of texts in the layout and go through ReadTexts. The other
  // fields bind directly.
  components.Add<game::DiceTumble>("DiceTumble")
      .Field("die", &game::DiceTumble::die)
      .Field("shadow", &game::DiceTumble::shadow)
      .Parsed<std::vector<std::string>>(
          "comingUp", ReadTexts,
          [](game::DiceTumble& tumble, const std::vector<std::string>& frames) {
            tumble.comingUp = frames;
          })
      .Parsed<std::vector<std::string>>(
          "goingOver", ReadTexts,
          [](game::DiceTumble& tumble, const std::vector<std::string>& frames) {
            tumble.goingOver = frames;
          })
      .Field("hopHeight", &game::DiceTumble::hopHeight)
      .Field("settleSeconds", &game::DiceTumble::settleSeconds);
  using game::DiceUI;
  components.Add<DiceUI>("DiceUI")
      .Init([&content](DiceUI& controller) {
        // The price and range come from the island's dice, the same record that feeds DiceRollUI,
        // so the popup and the die it rolls agree.
        const IslandContent::Dice& dice = content.Island().dice;
        controller.coinCost = dice.coinCost;
        controller.min = dice.min;
        controller.max = dice.max;
      })
      .Field("confirmButton", &DiceUI::confirmButton)
      .Field("adButton", &DiceUI::adButton)
      .Field("diceRoll", &DiceUI::diceRoll)
      .Widget<engine::Text>("freeRollsRemainingText",
                            FormattedLabel<&DiceUI::freeRollsRemainingText,
                                           &DiceUI::freeRollsRemainingTextTemplate>())
      .Widget<engine::Text>("rollCostText",
                            FormattedLabel<&DiceUI::rollCostText, &DiceUI::rollCostTextTemplate>());
}

// Needs no content: what is bound here comes from the layout alone.
void RegisterBoxComponents(ComponentRegistry& components) {
  components.Add<game::BoxOpener>("BoxOpener")
      .Field("leftToOpenText", &game::BoxOpener::leftToOpenText)
      .Field("closeButton", &game::BoxOpener::closeButton);
  // A slot names the popup it belongs to, whose slots are dealt in the layout's order.
  components.Add<game::BoxOpenerButton>("BoxOpenerButton")
      .Field("boxButton", &game::BoxOpenerButton::boxButton)
      .Field("iconImage", &game::BoxOpenerButton::icon)
      .Field("itemText", &game::BoxOpenerButton::itemText)
      .Widget<game::BoxOpener>("openBoxDialog",
                               [](game::BoxOpenerButton& slot, game::BoxOpener& opener) {
                                 // Links both ways: the slot learns its popup and the popup
                                 // collects the slot. Naming the popup in a slot is therefore all
                                 // a layout does to add one.
                                 slot.openBoxDialog = &opener;
                                 opener.boxButtons.emplace_back(&slot);
                               });
}

void RegisterUpgradeComponents(ComponentRegistry& components, const GameContent& content) {
  components.Add<game::UpgradeButton>("UpgradeButton")
      .Init([&content](game::UpgradeButton& button) {
        // Both schemes are pointed to, not copied, so every upgrade button shares the island's two
        // schemes and the content must stay in place as long as the buttons exist.
        button.buttonColorScheme = &content.Island().upgradeButtonColors;
        button.textColorScheme = &content.Island().upgradeTextColors;
      })
      .Field("buttonText", &game::UpgradeButton::buttonText)
      .Field("costText", &game::UpgradeButton::costText)
      .Field("iconImage", &game::UpgradeButton::iconImage)
      .Field("background", &game::UpgradeButton::background)
      .Field("button", &game::UpgradeButton::button);
  components.Add<game::PathUI>("PathUI")
      .Field("iconRenderer", &game::PathUI::iconRenderer)
      .Field("descriptionText", &game::PathUI::descriptionText)
      .Field("upgradeButtonParent", &game::PathUI::upgradeButtonParent)
      .Field("upgradeButtonPrefab", &game::PathUI::upgradeButtonPrefab);
  // OnOpen and OnClose are members of the CustomPopup base and are bound through it, here and for
  // LevelupPopup.
  components.Add<game::AltarPopup>("AltarPopup")
      .Field("OnOpen", &game::CustomPopup::OnOpen)
      .Field("OnClose", &game::CustomPopup::OnClose)
      .Field("titleText", &game::AltarPopup::titleText)
      .Field("pathParent", &game::AltarPopup::pathParent)
      .Field("pathPrefab", &game::AltarPopup::pathPrefab);
  components.Add<game::LevelupPopup>("LevelupPopup")
      .Field("OnOpen", &game::CustomPopup::OnOpen)
      .Field("OnClose", &game::CustomPopup::OnClose)
      .Field("rewardBox", &game::LevelupPopup::rewardBox)
      .Field("text", &game::LevelupPopup::text);
}

// Each action names the component type it works on and a description of that type. The functions
// capture nothing and act only on the component they are given.
void RegisterIslandActions(ActionRegistry& actions) {
  actions.On<game::DiceUI>("dice.rollForAd", "a DiceUI",
                           [](game::DiceUI& dice) { dice.FreeRollByAd(); });
  // The popup's box slots pop in one after another. They take the look only as the popup opens,
  // so the layout shows them whole wherever else it is built.
  actions.On<game::CustomPopup>("boxSlots.popIn", "a popup", [](game::CustomPopup& popup) {
    std::vector<game::BoxOpenerButton*> slots;
    // Inactive slots are collected too, so a slot that is hidden as the popup opens still gets its
    // reveal and its place in the sequence.
    popup.GetEntity().GetComponentsInChildren(slots, /*includeInactive=*/true);
    for (size_t i = 0; i < slots.size(); ++i) {
      engine::Entity& slot = slots[i]->GetEntity();
      // Keeps the action harmless when it runs again on the same popup: a slot that already has
      // its reveal is left alone. The index still advances, so the other slots keep their own
      // positions.
      if (slot.GetComponent<game::BoxSlotReveal>()) continue;
      // The order follows the position in the hierarchy: the first slot gets 0, the third gets 2.
      slot.AddComponent<game::BoxSlotReveal>().order = static_cast<int>(i);
    }
  });
  actions.On<game::BoxOpenerButton>("boxSlot.open", "a BoxOpenerButton",
                                    [](game::BoxOpenerButton& slot) { slot.Open(); });
  actions.On<game::LevelupPopup>("rewardPopup.watchAd", "a LevelupPopup",
                                 [](game::LevelupPopup& popup) { popup.WatchAd(); });
}

// Every slot is dealt an entry of the box's table, so a box must hold at least as many.
void CheckBoxesFillTheChestPopup(const GameContent& content) {
  const WidgetLayout& layout = content.Layout("chest_popup");
  // The result is dropped; the call is made only to look the slot's path up in the layout.
  for (const char* slot : SLOTS) layout.Place(slot);
  for (size_t i = 0; i < content.Items().size(); ++i) {
    // Items that are not boxes give a null pointer and are skipped. The index still counts them,
    // because it becomes the item's position in the error's path.
    const auto* box = dynamic_cast<const game::Box*>(content.Items()[i]);
    // With three slots, a box of two rewards fails and a box of three or more passes.
    if (box && box->lootTable.size() < std::size(SLOTS)) {
      throw ContentError("items.json", "/items/" + std::to_string(i) + "/lootTable",
                         "the box has " + std::to_string(box->lootTable.size()) +
                             " rewards for the " + std::to_string(std::size(SLOTS)) +
                             " slots of the chest popup");
    }
  }
}

}  // namespace

// The check runs first, so no template is handed out when a box is too small. The scene builder
// later takes the altar and reward templates from here for its altars and boxes, so this must run
// before the island is built.
void AddIslandPopups(GameContent& content) {
  CheckBoxesFillTheChestPopup(content);
  GameContent::IslandPopups& popups = content.MutableIslandPopups();
  popups.dice = &content.LayoutTemplate("dice_popup");
  popups.chest = &content.LayoutTemplate("chest_popup");
  popups.altar = &content.LayoutTemplate("altar_popup");
  popups.reward = &content.LayoutTemplate("reward_popup");
}

// Only the box components do without the content; the dice and upgrade components keep a reference
// to it.
void RegisterIslandParts(GameContent& content) {
  ComponentRegistry& components = content.MutableComponents();
  RegisterDiceComponents(components, content);
  RegisterBoxComponents(components);
  RegisterUpgradeComponents(components, content);
  RegisterIslandActions(content.MutableActions());
}

}  // namespace content
