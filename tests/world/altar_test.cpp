/*
 * Follows an altar from use to closed popup: the camera blend starts at once, the popup of the
 * altar's tree opens about half a second later, and closing that popup ends the blend. The fixture
 * builds the altar with a popup template made in code, and the tests step time around the opening.
 */
#include "world/altar.h"

#include <gtest/gtest.h>

#include "core/save_data.h"
#include "engine/rect_transform.h"
#include "engine/text.h"
#include "progression/altar_popup.h"
#include "progression/upgrade_manager.h"
#include "world_fixture.h"

namespace game::testing {
namespace {

// An altar of the tree "speed" with a camera blend object of its own.
class AltarTest : public WorldTest {
 protected:
  AltarTest() {
    tree.key = "speed";
    // The lambda fills blend and altar when the map is built, so both are null until Visit.
    buildMap = [this](engine::Scene& scene) {
      blend = &scene.CreateEntity("AltarView");
      altar = &scene.CreateEntity("altar").AddComponent<Altar>();
      altar->key = "altar";
      altar->type = InteractableType::REWARD;
      altar->altarTitle = "Altar of Speed";
      altar->upgradeManager = &tree;
      altar->altarUIPrefab = &altarTemplate;
      altar->cameraBlend = blend;
    };
    Visit();
  }
  // Gives null both when nothing is open and when the open popup is not an altar's.
  AltarPopup* OpenAltarPopup() {
    engine::Entity* popup = Popups().OpenPopupEntity();
    return popup ? popup->GetComponent<AltarPopup>() : nullptr;
  }

  UpgradeManager tree;
  engine::Entity* blend = nullptr;
  Altar* altar = nullptr;
  engine::EntityTemplate pathTemplate{"Path", nullptr};  // the tree has no paths
  engine::EntityTemplate altarTemplate{
      "AltarPopup", [this](engine::Entity& root) {
        root.AddComponent<engine::RectTransform>();
        auto& popup = root.AddComponent<AltarPopup>();
        popup.titleText = &root.CreateChild("title").AddComponent<engine::Text>();
        popup.pathParent = &root.CreateChild("paths");
        popup.pathPrefab = &pathTemplate;
      }};
};

TEST_F(AltarTest, TheBlendWaitsInactiveUntilTheAltarIsUsed) {
  EXPECT_FALSE(blend->ActiveSelf());
}

TEST_F(AltarTest, UsingItBlendsTheCameraThenOpensTheTreesPopupAndClosingItEndsTheBlend) {
  altar->Interact();
  EXPECT_TRUE(blend->ActiveSelf());
  // Brackets the delay: no popup yet after 0.4 seconds, open by 0.6.
  Seconds(0.4f);
  EXPECT_FALSE(Popups().HasPopup());
  Seconds(0.2f);
  AltarPopup* popup = OpenAltarPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->titleText->text, "Altar of Speed");
  EXPECT_EQ(popup->upgradeManager, &tree);
  EXPECT_TRUE(SaveData::Exists("speed_upgrades", UpgradeManager::FILE));  // loaded first
  EXPECT_TRUE(blend->ActiveSelf());

  popup->ClosePopup();
  EXPECT_FALSE(blend->ActiveSelf());
}

TEST_F(AltarTest, WhenThePopupCannotOpenTheBlendStays) {
  // Occupies the single popup slot, so the altar's own popup is refused when its delay ends.
  Popups().ShowConfirmation("Other", "", 1, true, "", nullptr);
  engine::Entity* other = Popups().OpenPopupEntity();
  altar->Interact();
  Seconds(1);
  EXPECT_EQ(Popups().OpenPopupEntity(), other);
  // The blend ends when the altar's popup closes; as none opened, nothing switches it off.
  EXPECT_TRUE(blend->ActiveSelf());
}

}  // namespace
}  // namespace game::testing
