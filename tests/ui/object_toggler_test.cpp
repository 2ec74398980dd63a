/*
 * Checks, with frames stepped by hand, that the toggler shows its shop on first activation and
 * hides it a moment later.
 */
#include "ui/object_toggler.h"

#include <gtest/gtest.h>

#include "engine/entity.h"
#include "engine/runtime.h"

namespace game {
namespace {

TEST(ObjectTogglerTest, ShowsTheShopForTwoHundredthsOfGameTimeWhenCreated) {
  engine::Runtime runtime;
  runtime.time.timeScale = 0.5f;  // the instant is counted in game time
  engine::Entity& shop = runtime.CreateEntity("Shop");
  shop.SetActive(false);
  engine::Entity& entity = runtime.CreateEntity("Toggler");
  // Inactive until the shop is assigned, so activation finds it set.
  entity.SetActive(false);
  entity.AddComponent<ObjectToggler>().shop = &shop;

  entity.SetActive(true);
  EXPECT_TRUE(shop.ActiveSelf());
  runtime.Step(0.03f);  // 0.015 s of game time
  EXPECT_TRUE(shop.ActiveSelf());
  // Game time reaches 0.03 s, past the 0.02 s limit.
  runtime.Step(0.03f);
  EXPECT_FALSE(shop.ActiveSelf());

  entity.SetActive(false);
  entity.SetActive(true);
  EXPECT_FALSE(shop.ActiveSelf()) << "once, when created";
}

}  // namespace
}  // namespace game
