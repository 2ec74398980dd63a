#include "content/island_popups.h"

#include <iterator>
#include <string>

#include "content/content_error.h"
#include "content/game_content.h"
#include "content/widget_layout.h"
#include "engine/button.h"
#include "engine/entity.h"
#include "engine/image.h"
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
#include "ui/reward_box.h"

namespace content {
namespace {

constexpr const char* SLOTS[] = {"Slots/Slot1", "Slots/Slot2", "Slots/Slot3"};
// The endings of a face picture's frames of a quarter turn, before and after it stands upright,
// as the sprite book draws them.
constexpr const char* DIE_COMING_UP[] = {"_turn1", "_turn2"};
constexpr const char* DIE_GOING_OVER[] = {"_turn3"};

void AddDicePopup(GameContent& content) {
  const WidgetLayout& layout = content.Layout("dice_popup");
  const IslandContent::Dice& dice = content.Island().dice;
  content.MutableIslandPopups().dice = &content.AddTemplate(
      "dice_popup",
      [&layout, &dice, die = layout.Slot<engine::Image>("Die"),
       face = layout.Slot<engine::Text>("Die/Face"),
       shadow = layout.Slot<engine::Image>("DieShadow"),
       freeRolls = layout.Slot<engine::Text>("FreeRolls"),
       roll = layout.Slot<engine::Button>("Roll"), cost = layout.Slot<engine::Text>("Roll/Cost"),
       ad = layout.Slot<engine::Button>("RollForAd"),
       close = layout.Slot<engine::Button>("Close")](engine::Entity& root) {
        layout.Build(root);
        auto& popup = root.AddComponent<game::CustomPopup>();
        engine::Entity& dieEntity = die.In(root).GetEntity();
        auto& rolling = dieEntity.AddComponent<game::DiceRollUI>();
        rolling.image = &die.In(root);
        rolling.diceText = &face.In(root);
        rolling.rolls = dice.rolls;
        rolling.timeBetweenRolls = dice.timeBetweenRolls;
        // A die without pictures shows its faces as numbers.
        if (!dice.faces.empty()) {
          rolling.diceEyeSprites = dice.faces;
          face.In(root).GetEntity().SetActive(false);
        }
        auto& tumble = dieEntity.AddComponent<game::DiceTumble>();
        tumble.die = &rolling;
        tumble.shadow = shadow.In(root).GetComponent<engine::RectTransform>();
        tumble.comingUp.assign(std::begin(DIE_COMING_UP), std::end(DIE_COMING_UP));
        tumble.goingOver.assign(std::begin(DIE_GOING_OVER), std::end(DIE_GOING_OVER));
        auto& controller = root.AddComponent<game::DiceUI>();
        controller.confirmButton = &roll.In(root);
        controller.adButton = &ad.In(root);
        controller.diceRoll = &rolling;
        controller.coinCost = dice.coinCost;
        controller.min = dice.min;
        controller.max = dice.max;
        controller.freeRollsRemainingText = &freeRolls.In(root);
        controller.freeRollsRemainingTextTemplate = freeRolls.In(root).text;
        controller.rollCostText = &cost.In(root);
        controller.rollCostTextTemplate = cost.In(root).text;
        ad.In(root).onClick.AddContentListener(&controller,
                                               [&controller] { controller.FreeRollByAd(); });
        close.In(root).onClick.AddContentListener(&popup, [&popup] { popup.ClosePopup(); });
      },
      /*carriesCube=*/false);
}

void AddChestPopup(GameContent& content) {
  const WidgetLayout& layout = content.Layout("chest_popup");
  std::vector<WidgetSlot<engine::Entity>> slots;
  for (const char* slot : SLOTS) {
    slots.push_back(layout.Place(slot));
    layout.Slot<engine::Button>(std::string(slot) + "/Cover");
    layout.Slot<engine::Image>(std::string(slot) + "/Icon");
    layout.Slot<engine::Text>(std::string(slot) + "/Amount");
  }
  // Every slot is dealt an entry of the box's table, so a box must hold at least as many.
  for (size_t i = 0; i < content.Items().size(); ++i) {
    const auto* box = dynamic_cast<const game::Box*>(content.Items()[i]);
    if (box && box->lootTable.size() < std::size(SLOTS)) {
      throw ContentError("items.json", "/items/" + std::to_string(i) + "/lootTable",
                         "the box has " + std::to_string(box->lootTable.size()) +
                             " rewards for the " + std::to_string(std::size(SLOTS)) +
                             " slots of the chest popup");
    }
  }
  content.MutableIslandPopups().chest = &content.AddTemplate(
      "chest_popup",
      [&layout, slots, left = layout.Slot<engine::Text>("LeftToOpen"),
       close = layout.Slot<engine::Button>("Close")](engine::Entity& root) {
        layout.Build(root);
        auto& popup = root.AddComponent<game::CustomPopup>();
        auto& opener = root.AddComponent<game::BoxOpener>();
        opener.leftToOpenText = &left.In(root);
        opener.closeButton = &close.In(root);
        for (size_t i = 0; i < slots.size(); ++i) {
          engine::Entity& place = slots[i].In(root);
          auto& button = place.AddComponent<game::BoxOpenerButton>();
          engine::Entity& cover = *place.FindChild("Cover");
          button.boxButton = cover.GetComponent<engine::Button>();
          button.icon = place.FindChild("Icon")->GetComponent<engine::Image>();
          button.itemText = place.FindChild("Amount")->GetComponent<engine::Text>();
          cover.GetComponent<engine::Button>()->onClick.AddContentListener(
              &button, [&button] { button.Open(); });
          opener.boxButtons.emplace_back(&button);
          place.AddComponent<game::BoxSlotReveal>().order = static_cast<int>(i);
        }
        close.In(root).onClick.AddContentListener(&popup, [&popup] { popup.ClosePopup(); });
      },
      /*carriesCube=*/false);
}

void AddAltarPopup(GameContent& content) {
  const IslandContent& island = content.Island();
  const WidgetLayout& buttonLayout = content.Layout("upgrade_button");
  const engine::EntityTemplate* step = &content.AddTemplate(
      "upgrade_button",
      [&buttonLayout, &island, label = buttonLayout.Slot<engine::Text>("Label"),
       cost = buttonLayout.Slot<engine::Text>("Cost"),
       icon = buttonLayout.Slot<engine::Image>("PayIcon"),
       face = buttonLayout.Slot<engine::Button>("")](engine::Entity& root) {
        buttonLayout.Build(root);
        auto& button = root.AddComponent<game::UpgradeButton>();
        button.buttonText = &label.In(root);
        button.costText = &cost.In(root);
        button.iconImage = &icon.In(root);
        button.background = root.GetComponent<engine::Image>();
        button.button = &face.In(root);
        button.buttonColorScheme = &island.upgradeButtonColors;
        button.textColorScheme = &island.upgradeTextColors;
      },
      /*carriesCube=*/false);

  const WidgetLayout& rowLayout = content.Layout("altar_path_row");
  const engine::EntityTemplate* row = &content.AddTemplate(
      "altar_path_row",
      [&rowLayout, step, icon = rowLayout.Slot<engine::Image>("Icon"),
       name = rowLayout.Slot<engine::Text>("Name"),
       buttons = rowLayout.Place("Buttons")](engine::Entity& root) {
        rowLayout.Build(root);
        auto& path = root.AddComponent<game::PathUI>();
        path.iconRenderer = &icon.In(root);
        path.descriptionText = &name.In(root);
        path.upgradeButtonParent = &buttons.In(root);
        path.upgradeButtonPrefab = step;
      },
      /*carriesCube=*/false);

  const WidgetLayout& layout = content.Layout("altar_popup");
  content.MutableIslandPopups().altar = &content.AddTemplate(
      "altar_popup",
      [&layout, row, title = layout.Slot<engine::Text>("Title"), paths = layout.Place("Paths"),
       close = layout.Slot<engine::Button>("Close")](engine::Entity& root) {
        layout.Build(root);
        auto& popup = root.AddComponent<game::AltarPopup>();
        popup.titleText = &title.In(root);
        popup.pathParent = &paths.In(root);
        popup.pathPrefab = row;
        close.In(root).onClick.AddContentListener(&popup, [&popup] { popup.ClosePopup(); });
      },
      /*carriesCube=*/false);
}

void AddRewardPopup(GameContent& content) {
  const WidgetLayout& layout = content.Layout("reward_popup");
  content.MutableIslandPopups().reward = &content.AddTemplate(
      "reward_popup",
      [&layout, title = layout.Slot<engine::Text>("Title"),
       picture = layout.Slot<engine::Image>("Reward/Picture"),
       amount = layout.Slot<engine::Text>("Reward/Amount"),
       ad = layout.Slot<engine::Button>("WatchAd"),
       close = layout.Slot<engine::Button>("Close")](engine::Entity& root) {
        layout.Build(root);
        auto& popup = root.AddComponent<game::LevelupPopup>();
        auto& reward = amount.In(root).GetEntity().GetParent()->AddComponent<game::RewardBox>();
        reward.image = &picture.In(root);
        reward.titleText = &amount.In(root);
        reward.titleTextFormat = amount.In(root).text;
        popup.rewardBox = &reward;
        popup.text = &title.In(root);
        ad.In(root).onClick.AddContentListener(&popup, [&popup] { popup.WatchAd(); });
        close.In(root).onClick.AddContentListener(&popup, [&popup] { popup.ClosePopup(); });
      },
      /*carriesCube=*/false);
}

}  // namespace

void AddIslandPopups(GameContent& content) {
  AddDicePopup(content);
  AddChestPopup(content);
  AddAltarPopup(content);
  AddRewardPopup(content);
}

}  // namespace content
