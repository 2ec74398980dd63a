/*
 * Puts XP into the manager and reads back what a meter's two labels and slider show. CreateMeter
 * builds the widgets, then a test either calls AddXP, which refreshes an enabled meter by itself,
 * or writes currentXP directly and calls UpdateUI.
 */
#include "progression/xp_meter.h"

#include <gtest/gtest.h>

#include "xp_fixture.h"

namespace game::testing {
namespace {

// A meter as the content builds it: its labels and slider set before it is created.
class XPMeterTest : public XPTest {
 protected:
  XPMeter& CreateMeter(const char* format = "{0} / {1}") {
    engine::Entity& entity = runtime.CreateEntity("meter");
    entity.SetActive(false);
    XPMeter& meter = entity.AddComponent<XPMeter>();
    meter.levelText = &entity.CreateChild("level").AddComponent<engine::Text>();
    progress = &entity.CreateChild("progress").AddComponent<engine::Text>();
    // The label's own text serves as the format, so it must be in place before activation: {0}
    // becomes the XP gained within the level, {1} the XP the level needs.
    progress->text = format;
    meter.text = progress;
    meter.image = &entity.CreateChild("bar").AddComponent<engine::Slider>();
    entity.SetActive(true);
    return meter;
  }
  engine::Text* progress = nullptr;
};

TEST_F(XPMeterTest, ShowsTheLevelAndTheProgressThroughItFromCreationOn) {
  XPManager& xp = CreateXP();
  // With BASE at 10000 this is 15000 XP: level 0 takes 10000, leaving 5000 of the 11000 for level
  // 1.
  xp.AddXP(1.5f * BASE);
  XPMeter& meter = CreateMeter();
  EXPECT_EQ(meter.levelText->text, "1");
  EXPECT_NEAR(meter.image->Value(), 5000.0f / 11000.0f, 1e-5);
  EXPECT_EQ(progress->text, "5000 / 11000");

  xp.AddXP(6000);  // exactly the threshold of level 1: level 2 has just begun
  EXPECT_EQ(meter.levelText->text, "2");
  EXPECT_EQ(meter.image->Value(), 0);
  EXPECT_EQ(progress->text, "0 / 12100") << "the designed format is kept for every refresh";
}

TEST_F(XPMeterTest, ADisabledMeterIsNotRefreshed) {
  XPManager& xp = CreateXP();
  XPMeter& meter = CreateMeter();
  meter.SetEnabled(false);
  xp.AddXP(BASE);
  EXPECT_EQ(meter.levelText->text, "0");
  meter.SetEnabled(true);
  // Level 1 was reached while the meter was off; the next change brings the label up to date.
  xp.AddXP(1);
  EXPECT_EQ(meter.levelText->text, "1");
}

TEST_F(XPMeterTest, ProgressFiguresRoundHalvesToEven) {
  XPManager& xp = CreateXP();
  XPMeter& meter = CreateMeter("{0}");
  // Rounding halves up would show 1 and 3 for 0.5 and 2.5.
  const std::pair<float, const char*> cases[] = {
      {0.5f, "0"}, {1.5f, "2"}, {2.5f, "2"}, {3.4f, "3"}, {3.6f, "4"}};
  for (auto [over, shown] : cases) {
    xp.currentXP = BASE + over;
    meter.UpdateUI();
    EXPECT_EQ(progress->text, shown) << over;
  }
}

}  // namespace
}  // namespace game::testing
