#include "content/scene_services.h"

#include "content/game_content.h"
#include "content/shop_screen.h"
#include "content/widget_layout.h"
#include "engine/entity.h"
#include "engine/scene.h"
#include "progression/item_manager.h"
#include "progression/xp_manager.h"
#include "ui/confirmation_popup.h"
#include "ui/level_loader.h"

namespace content {

void AddConfirmationPopup(GameContent& content) {
  const WidgetLayout& layout = content.Layout("confirmation_popup");
  content.SetConfirmationPopup(content.AddTemplate(
      "confirmation_popup",
      [&layout, header = layout.Slot<engine::Text>("Header"),
       text = layout.Slot<engine::Text>("Text"), icon = layout.Slot<engine::Image>("Icon"),
       confirm = layout.Slot<engine::Button>("Confirm"),
       cost = layout.Slot<engine::Text>("Confirm/Cost"),
       cancel = layout.Slot<engine::Button>("Cancel")](engine::Entity& root) {
        layout.Build(root);
        auto& popup = root.AddComponent<game::ConfirmationPopup>();
        popup.headerTextUI = &header.In(root);
        popup.confirmationTextUI = &text.In(root);
        popup.spriteRenderer = &icon.In(root);
        popup.confirmButton = &confirm.In(root);
        popup.costTextUI = &cost.In(root);
        popup.cancelButton = &cancel.In(root);
        // "BUY MORE" shows the store of the scene the popup opens in, when it has one.
        engine::Scene& scene = root.GetScene();
        for (int i = 0; i < scene.RootCount(); ++i) {
          if (scene.GetRoot(i).name == STORE_ENTITY) popup.store = &scene.GetRoot(i);
        }
      },
      /*carriesCube=*/false));
}

void BuildInventory(engine::Scene& scene, const GameContent& content) {
  engine::Entity& inventory = scene.CreateEntity("Inventory");
  auto& items = inventory.AddComponent<game::ItemManager>();
  const GameContent::WellKnownItems& roles = content.Roles();
  items.artifact = roles.artifact;
  items.coin = roles.coin;
  items.boxSimple = roles.boxSimple;
  items.freeRolls = roles.freeRolls;
  items.moves = roles.moves;
  items.Items = content.ExtraItems();
}

void BuildLevelLoader(engine::Scene& scene, const GameContent& content) {
  engine::Entity& loader = scene.CreateEntity("LevelLoader");
  loader.AddComponent<game::LevelLoader>().loadingScreenTips = content.LoadingTips();
}

void BuildExperience(engine::Scene& scene, const GameContent& content) {
  auto& experience = scene.CreateEntity("Experience").AddComponent<game::XPManager>();
  experience.levelupReward = content.Roles().boxSimple;
  experience.levelupPopupPrefab = content.IslandPopupTemplates().reward;
}

}  // namespace content
