/*
 * Puts the game's long-lived services into a scene and readies the confirmation popup. Each
 * builder creates its own root entity, adds one component and copies settings into it from the
 * content, so the content must be loaded before a scene is built. The popup takes two steps: its
 * component is registered with the names its fields are bound by, then its template is taken from
 * the layout and stored in the content.
 */
#include "content/scene_services.h"

#include "content/game_content.h"
#include "content/shop_screen.h"
#include "engine/entity.h"
#include "engine/scene.h"
#include "progression/item_manager.h"
#include "progression/xp_manager.h"
#include "ui/confirmation_popup.h"
#include "ui/level_loader.h"

namespace content {

void RegisterConfirmationParts(GameContent& content) {
  content.MutableComponents()
      .Add<game::ConfirmationPopup>("ConfirmationPopup")
      .Field("OnOpen", &game::CustomPopup::OnOpen)
      .Field("OnClose", &game::CustomPopup::OnClose)
      .Field("headerTextUI", &game::ConfirmationPopup::headerTextUI)
      .Field("confirmationTextUI", &game::ConfirmationPopup::confirmationTextUI)
      .Field("spriteRenderer", &game::ConfirmationPopup::spriteRenderer)
      .Field("confirmButton", &game::ConfirmationPopup::confirmButton)
      .Field("costTextUI", &game::ConfirmationPopup::costTextUI)
      .Field("cancelButton", &game::ConfirmationPopup::cancelButton)
      // "BUY MORE" shows the store of the scene the popup opens in, when it has one.
      .Init([](game::ConfirmationPopup& popup) {
        engine::Scene& scene = popup.GetEntity().GetScene();
        // Looks at root entities only, so a store nested under another entity is not found. The
        // loop does not stop at a match: with two such roots the last one wins, and with none the
        // popup's store is left as it was.
        for (int i = 0; i < scene.RootCount(); ++i) {
          if (scene.GetRoot(i).name == STORE_ENTITY) popup.store = &scene.GetRoot(i);
        }
      });
}

void AddConfirmationPopup(GameContent& content) {
  content.SetConfirmationPopup(content.LayoutTemplate("confirmation_popup"));
}

void BuildInventory(engine::Scene& scene, const GameContent& content) {
  engine::Entity& inventory = scene.CreateEntity("Inventory");
  auto& items = inventory.AddComponent<game::ItemManager>();
  // The fields are filled after AddComponent returns, so the manager's constructor cannot rely on
  // them.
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
  experience.baseXP = content.Experience().baseXP;
  experience.increase = content.Experience().increase;
  experience.levelupReward = content.Experience().levelupReward;
  // The level-up popup reuses the island's reward template, so a change to that template shows
  // here too.
  experience.levelupPopupPrefab = content.IslandPopupTemplates().reward;
}

}  // namespace content
