/*
 * Checks how the tutorial steps through its clips, which buttons it shows at each place and what
 * it does without clips. The fixture wires everything on an inactive entity, and activating it
 * starts the tutorial. Tests then call the button methods and compare the index, a short string of
 * visible buttons and the clip held by the player.
 */
#include "ui/tutorial.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "case_name.h"
#include "engine/entity.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "support/logged_errors.h"

namespace game {
namespace {

// A tutorial of the first `clips` of three clips, with its player and three buttons.
class TutorialTest : public ::testing::Test {
 protected:
  // Wired while inactive, so it is created with everything in place.
  static engine::Entity& Inactive(engine::Entity& entity) {
    entity.SetActive(false);
    return entity;
  }
  // Takes 0 to 3 clips, as many as the array holds, and is meant to be called once per test.
  // Activation comes last so that the tutorial starts with its player, buttons and clips set.
  Tutorial& Build(int clips) {
    tutorial.player = &root.CreateChild("Player").AddComponent<engine::VideoPlayer>();
    tutorial.prevButton = &root.CreateChild("Prev");
    tutorial.nextButton = &root.CreateChild("Next");
    tutorial.closeButton = &root.CreateChild("Close");
    for (int i = 0; i < clips; ++i)
      tutorial.tutorialVideos.push_back(&videos[static_cast<size_t>(i)]);
    root.SetActive(true);
    return tutorial;
  }
  // Which buttons show: "P" previous, "N" next, "C" close.
  std::string Shown() const {
    std::string shown;
    if (tutorial.prevButton->ActiveSelf()) shown += "P";
    if (tutorial.nextButton->ActiveSelf()) shown += "N";
    if (tutorial.closeButton->ActiveSelf()) shown += "C";
    return shown;
  }
  // Returns the pointer, so tests compare which clip object is held and not just its contents.
  const engine::VideoClip* Playing() const { return tutorial.player->Clip(); }

  // The tutorial keeps pointers into this array. Its elements never move, and it stands above the
  // runtime so that it outlives the tutorial.
  std::array<engine::VideoClip, 3> videos{engine::VideoClip{"turn", "", 2, {}},
                                          engine::VideoClip{"collect", "", 2, {}},
                                          engine::VideoClip{"power", "", 2, {}}};
  engine::Runtime runtime;
  // In place before the tutorial is activated, so an error logged at the start is caught.
  engine::LogCapture log;
  // Switched off within its own initialiser, because the next member already adds the component to
  // it.
  engine::Entity& root = Inactive(runtime.CreateEntity("Tutorial"));
  Tutorial& tutorial = root.AddComponent<Tutorial>();
};

struct ButtonsCase {
  const char* name;
  int clips;
  const char* presses;  // "n" next, "p" previous, in order
  int index;
  const char* shown;
};

class TutorialButtonsTest : public TutorialTest,
                            public ::testing::WithParamInterface<ButtonsCase> {};

TEST_P(TutorialButtonsTest, ShowOnlyWhereTheyLeadAndThePlayerHasTheActiveClip) {
  const ButtonsCase& c = GetParam();
  Build(c.clips);
  // Stops at the string's closing null, so an empty string presses nothing and checks the state
  // right after the start.
  for (const char* press = c.presses; *press; ++press) {
    *press == 'n' ? tutorial.ShowNextImage() : tutorial.ShowPrevImage();
  }
  EXPECT_EQ(tutorial.activeIndex, c.index);
  EXPECT_EQ(Shown(), c.shown);
  EXPECT_EQ(Playing(), &videos[static_cast<size_t>(c.index)]);
}

// The index stops at both ends and does not wrap: "nnn" on three clips goes 1, 2, 2, and "p" on
// the first stays at 0. A lone clip is first and last at once, so only the close button shows.
INSTANTIATE_TEST_SUITE_P(Clips, TutorialButtonsTest,
                         ::testing::Values(ButtonsCase{"OneClip", 1, "", 0, "C"},
                                           ButtonsCase{"FirstOfThree", 3, "", 0, "N"},
                                           ButtonsCase{"SecondOfThree", 3, "n", 1, "PN"},
                                           ButtonsCase{"LastOfThree", 3, "nn", 2, "PC"},
                                           ButtonsCase{"BackToTheSecond", 3, "nnp", 1, "PN"},
                                           ButtonsCase{"NextPastTheLast", 3, "nnn", 2, "PC"},
                                           ButtonsCase{"PreviousBeforeTheFirst", 3, "p", 0, "N"},
                                           ButtonsCase{"NextOnTheOnlyClip", 1, "n", 0, "C"}),
                         CaseName{});

TEST_F(TutorialTest, InitialisedAgainItStartsFromTheFirstClip) {
  Build(3);
  // Two presses lead to the last clip, where index, buttons and clip all differ from what Init()
  // must bring back.
  tutorial.ShowNextImage();
  tutorial.ShowNextImage();
  tutorial.Init();
  EXPECT_EQ(tutorial.activeIndex, 0);
  EXPECT_EQ(Shown(), "N");
  EXPECT_EQ(Playing(), &videos[0]);
}

TEST_F(TutorialTest, WithoutClipsItSaysSoAndLeavesOnlyTheWayOut) {
  // Declared before Build(0), since the error is logged during the activation in there.
  testing_support::ExpectErrors expectErrors;  // the missing clips
  Build(0);
  EXPECT_TRUE(log.ContainsText("The tutorial has no clips"));
  EXPECT_EQ(Shown(), "C");
  EXPECT_EQ(Playing(), nullptr);
  // With an empty list there is no next clip, so the press must leave the index at 0.
  tutorial.ShowNextImage();
  EXPECT_EQ(tutorial.activeIndex, 0);
}

}  // namespace
}  // namespace game
