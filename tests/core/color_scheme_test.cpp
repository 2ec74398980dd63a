/*
 * Checks how a colour scheme gathers its named fields and custom list into one `colors` list, and
 * how `GetColor` looks a key up in it. The fixture fills three named colours and two custom ones.
 * `OnEnable` builds the list, so a test that changes a field does so before that call.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/color_scheme.h"
#include "engine/log.h"

namespace game {
namespace {

using engine::Color;
using ::testing::ElementsAre;

std::vector<std::string> Keys(const ColorScheme& scheme) {
  std::vector<std::string> keys;
  for (const ColorKey& entry : scheme.colors) keys.push_back(entry.key);
  return keys;
}

class ColorSchemeTest : public ::testing::Test {
 protected:
  ColorSchemeTest() {
    scheme.Primary = {0.1f, 0.2f, 0.3f, 1};
    scheme.Secondary = Color::Black();  // opaque black is a colour, not an unset one
    scheme.Fourth = {0.5f, 0.5f, 0.5f, 0.5f};
    scheme.customColors = {{"accent", {0, 1, 0, 1}}, {"Primary", {0, 0, 1, 1}}};
  }

  ColorScheme scheme;
};

TEST_F(ColorSchemeTest, ListsTheSetNamedColoursInOrderThenTheCustomOnes) {
  scheme.Third = {0, 0, 0, 1e-6f};  // transparent black within the engine's tolerance
  scheme.OnEnable();
  EXPECT_THAT(Keys(scheme), ElementsAre("primary", "secondary", "fourth", "accent", "Primary"));
  scheme.OnEnable();  // rebuilt, not appended to
  EXPECT_EQ(scheme.colors.size(), 5u);
}

TEST_F(ColorSchemeTest, UnsetPrimaryLeavesTheKeyToACustomEntry) {
  scheme.Primary = Color::Clear();
  scheme.OnEnable();
  // The custom entry keyed "Primary" is blue. With the named colour cleared, nothing stands ahead
  // of it and the lookup for "primary" reaches it, letter case aside.
  EXPECT_EQ(scheme.GetColor("primary"), (Color{0, 0, 1, 1}));
}

TEST_F(ColorSchemeTest, FindsTheFirstEntryIgnoringCase) {
  scheme.OnEnable();
  // Two entries match here, the named "primary" and the custom "Primary". The named one wins
  // because named colours are listed first.
  EXPECT_EQ(scheme.GetColor("PRIMARY"), scheme.Primary);
  EXPECT_EQ(scheme.GetColor("Accent"), (Color{0, 1, 0, 1}));
}

TEST_F(ColorSchemeTest, MissingKeyGivesMagentaAndWarnsWithTheKey) {
  engine::LogCapture log;
  scheme.OnEnable();
  EXPECT_EQ(scheme.GetColor("fifth"), ColorScheme::MISSING_COLOR);
  EXPECT_EQ(ColorScheme::MISSING_COLOR, (Color{1, 0, 1, 1}));
  EXPECT_TRUE(log.Contains("No color found for key fifth", engine::LogLevel::Warning));
}

TEST_F(ColorSchemeTest, NothingIsFoundBeforeTheSchemeIsEnabled) {
  engine::LogCapture log;
  EXPECT_EQ(scheme.GetColor("primary"), ColorScheme::MISSING_COLOR);
}

}  // namespace
}  // namespace game
