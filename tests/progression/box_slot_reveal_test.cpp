/*
 * Tests how the covered slots of a box-opening row appear and how an opened reward grows into
 * view. The fixture builds the row while inactive, activates it and deals the items; the tests
 * then step the runtime and sample scales and label texts. Activating the row starts the staggered
 * pop-in and Open starts the reward's growth, while the last test checks the scale function on its
 * own.
 */
#include "progression/box_slot_reveal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/entity.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/runtime.h"
#include "engine/text.h"
#include "inventory_fixture.h"
#include "progression/box_opener_button.h"

namespace game::testing {

namespace {

using engine::Entity;

// A row of three covered slots dealt 10, 20 and 30 coins, each an icon, an amount label whose
// designed text is "+{0}" and a cover, as the box-opening popup lays them out; shown at once.
class BoxSlotRevealTest : public ::testing::Test {
 protected:
  BoxSlotRevealTest() {
    coin.icon = "coin";
    row = &runtime.CreateEntity("row");
    // Inactive while it is built, so the components do not start before their references and order
    // are set.
    row->SetActive(false);
    for (int i = 0; i < 3; ++i) {
      Entity& place = row->CreateChild("slot" + std::to_string(i));
      place.AddComponent<engine::RectTransform>();
      auto& slot = place.AddComponent<BoxOpenerButton>();
      slot.icon = &place.CreateChild("icon").AddComponent<engine::Image>();
      slot.itemText = &place.CreateChild("amount").AddComponent<engine::Text>();
      slot.itemText->text = "+{0}";
      Entity& cover = place.CreateChild("cover");
      cover.AddComponent<engine::Image>();
      slot.boxButton = &cover.AddComponent<engine::Button>();
      // Sets the slot's place in the pop-in sequence, 0 first.
      place.AddComponent<BoxSlotReveal>().order = i;
      slots.push_back(&slot);
    }
    row->SetActive(true);
    // Dealt only after activation, so the pop-in has already begun when the items arrive.
    for (int i = 0; i < 3; ++i) slots[i]->Init({&coin, 10 * (i + 1)});
  }
  static float Scale(const BoxOpenerButton& slot) { return slot.GetTransform().LocalScale().x; }
  static float IconScale(const BoxOpenerButton& slot) {
    return slot.icon->GetTransform().LocalScale().x;
  }
  void Seconds(float seconds) {
    // Rounds to the nearest whole frame: 0.1 s gives 6.5, cut to 6.
    for (int frames = static_cast<int>(seconds * 60 + 0.5f); frames > 0; --frames) {
      runtime.Step(1 / 60.f);
    }
  }

  engine::Runtime runtime;
  Item coin = MakeItem("coin", 0);
  Entity* row = nullptr;
  std::vector<BoxOpenerButton*> slots;
};

TEST_F(BoxSlotRevealTest, EachTimeThePopupOpensTheSlotsPopInOneAfterAnother) {
  for (int opening = 0; opening < 2; ++opening) {
    // Minus one marks a slot not seen yet, as the clock does not go below zero.
    std::vector<double> shownAt(slots.size(), -1);
    for (int frame = 0; frame < 60; ++frame) {
      for (size_t i = 0; i < slots.size(); ++i) {
        if (shownAt[i] < 0 && Scale(*slots[i]) > 0) shownAt[i] = runtime.time.unscaledTime;
      }
      runtime.Step(1 / 60.f);
    }
    for (size_t i = 0; i < slots.size(); ++i) {
      EXPECT_EQ(Scale(*slots[i]), 1.f) << "slot " << i << " ends at its own size";
      EXPECT_EQ(slots[i]->itemText->text, "") << "no amount shows through the cover";
      if (i > 0) {
        // The small allowance covers rounding in the summed frame times.
        EXPECT_GE(shownAt[i] - shownAt[i - 1], 0.1 - 1e-6) << "slot " << i;
      }
    }
    EXPECT_EQ(row->GetChild(0).GetComponent<BoxSlotReveal>()->RunningTaskCount(), 0);
    row->SetActive(false);
    // Switching the row off and on is what counts as a new opening; the scale must be back at 0
    // before any step, or the full-size slot would flash.
    row->SetActive(true);
    EXPECT_EQ(Scale(*slots[0]), 0.f) << "reopened, it pops in again";
  }
}

TEST_F(BoxSlotRevealTest, AnUncoveredRewardGrowsOutFromUnderTheCoverWithItsAmount) {
  // Lets the pop-in finish, so that what follows is due to Open alone.
  Seconds(1);
  slots[1]->Open();
  // Zero straight after Open, with no frame in between.
  EXPECT_EQ(IconScale(*slots[1]), 0.f);
  EXPECT_EQ(slots[1]->itemText->text, "+20");
  Seconds(0.1f);
  EXPECT_GT(IconScale(*slots[1]), 0.f);
  EXPECT_LT(IconScale(*slots[1]), 1.f);
  Seconds(0.5f);
  EXPECT_EQ(IconScale(*slots[1]), 1.f);
  for (int other : {0, 2}) {
    EXPECT_EQ(IconScale(*slots[other]), 1.f);
    EXPECT_EQ(slots[other]->itemText->text, "") << "slot " << other << " stays covered";
  }
}

TEST(BoxSlotRevealScaleTest, NothingBeforeItBeginsAndExactlyItsOwnSizeOnceDone) {
  EXPECT_EQ(BoxSlotReveal::ScaleIn(-0.1f, 0.25f), 0.f);
  EXPECT_EQ(BoxSlotReveal::ScaleIn(0, 0.25f), 0.f);
  EXPECT_GT(BoxSlotReveal::ScaleIn(0.2f, 0.25f), 1.f) << "it overshoots a little";
  EXPECT_EQ(BoxSlotReveal::ScaleIn(0.25f, 0.25f), 1.f);
  // A length of zero counts as done and gives full size.
  EXPECT_EQ(BoxSlotReveal::ScaleIn(0.1f, 0), 1.f);
}

}  // namespace
}  // namespace game::testing
