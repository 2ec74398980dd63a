/*
 * Checks that a store button opens its screen only while no popup is open, trying an open popup,
 * then the store's own flag, then neither.
 */
#include "monetisation/open_store.h"

#include <gtest/gtest.h>

#include "monetisation/shop_fixture.h"

namespace game {
namespace {

using OpenStoreTest = testing::ShopTest;

TEST_F(OpenStoreTest, TheStoreOpensOnlyWhileNoPopupIsOpen) {
  engine::Entity& screen = runtime.CreateEntity("Store");
  // Starts hidden, so that its active state shows whether Open did anything.
  screen.SetActive(false);
  auto& opener = runtime.CreateEntity("ShopButton").AddComponent<OpenStore>();
  opener.store = &screen;

  engine::Entity* popup = popups->OpenPopup(&plainPopup, false);
  opener.Open();
  EXPECT_FALSE(screen.ActiveSelf());
  popup->GetComponent<CustomPopup>()->ClosePopup();
  popups->StoreOpen(true);  // the store counts as a popup of its own
  opener.Open();
  EXPECT_FALSE(screen.ActiveSelf());
  popups->StoreOpen(false);
  opener.Open();
  EXPECT_TRUE(screen.ActiveSelf());
}

}  // namespace
}  // namespace game
