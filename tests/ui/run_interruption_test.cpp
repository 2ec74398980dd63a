/*
 * Checks that losing focus or pressing Escape during play opens the settings popup, and that focus
 * lost outside play opens nothing. The stub popup pauses the clock when it opens and resumes it
 * when it closes, so the popup and the clock are tested together. Tests act through the runtime's
 * focus and injected keys, then read the manager's open popup and two counters fed by the clock's
 * events.
 */
#include "ui/run_interruption.h"

#include <gtest/gtest.h>

#include "core/time_controller.h"
#include "engine/canvas.h"
#include "engine/input.h"
#include "engine/rect_transform.h"
#include "engine/runtime.h"
#include "engine/screen.h"
#include "ui/custom_popup.h"
#include "ui/custom_popup_opener.h"
#include "ui/ui_manager.h"

namespace game {

namespace {

using engine::Entity;

// A run's popup manager whose settings popup holds play while it is open, as the content's does.
class RunInterruptionTest : public ::testing::Test {
 protected:
  RunInterruptionTest() {
    // The screen is one shared object, so its size is set here instead of relying on what an
    // earlier test left.
    engine::Screen::Get().width = 1920;
    engine::Screen::Get().height = 1080;
    Entity& canvas = runtime.CreateEntity("PopupCanvas");
    canvas.AddComponent<engine::Canvas>();
    Entity& parent = canvas.CreateChild("PopupParent");
    parent.AddComponent<engine::RectTransform>().Stretch();
    Entity& ui = runtime.CreateEntity("UI");
    ui.AddComponent<CustomPopupOpener>().parent = &parent;
    manager = &ui.AddComponent<UIManager>();
    manager->settingsPopupPrefab = &settings;
    ui.AddComponent<RunInterruption>();
    TimeController::OnPause.Subscribe(nullptr, [this] { ++pauses; });
    TimeController::OnResume.Subscribe(nullptr, [this] { ++resumes; });
    // One frame runs before the test body, so a test acts on a scene that has already been updated
    // once.
    runtime.Step(1 / 60.f);
  }

  engine::EntityTemplate settings{
      "Settings", [](Entity& root) {
        root.AddComponent<engine::RectTransform>();
        auto& popup = root.AddComponent<CustomPopup>();
        // These two listeners are what turn an open popup into a held clock, and so what the
        // pauses and resumes counters see.
        popup.OnOpen.AddContentListener(&popup, [] { TimeController::PauseGame(); });
        popup.OnClose.AddContentListener(&popup, [] { TimeController::ResumeGame(); });
      }};
  // Declared after the settings template, so the runtime is destroyed before the template its
  // manager points to.
  engine::Runtime runtime;
  UIManager* manager = nullptr;
  int pauses = 0, resumes = 0;
};

TEST_F(RunInterruptionTest, LosingFocusInPlayOpensTheSettingsWhichHoldPlayUntilClosed) {
  TimeController::StartGame();
  runtime.SetFocus(false);
  ASSERT_TRUE(manager->HasPopup());
  EXPECT_EQ(pauses, 1);
  // Coming back changes nothing: the player closes the popup to play on.
  runtime.SetFocus(true);
  // A second loss of focus comes while the popup is still open. The count stays at 1, so no second
  // pause is announced.
  runtime.SetFocus(false);
  EXPECT_EQ(pauses, 1);
  EXPECT_EQ(resumes, 0);
  // Closing goes through the popup itself, so OnClose runs and resumes the clock.
  manager->OpenPopupEntity()->GetComponent<CustomPopup>()->ClosePopup();
  EXPECT_EQ(resumes, 1);
}

TEST_F(RunInterruptionTest, LosingFocusBeforePlayOrInAPauseOpensNothing) {
  runtime.SetFocus(false);
  EXPECT_FALSE(manager->HasPopup());
  runtime.SetFocus(true);
  TimeController::StartGame();
  // This is the one pause counted below, and losing focus adds none to it.
  TimeController::TogglePause();  // the player's own pause
  runtime.SetFocus(false);
  EXPECT_FALSE(manager->HasPopup());
  EXPECT_EQ(pauses, 1);
}

TEST_F(RunInterruptionTest, EscapeOpensTheSettingsOnce) {
  TimeController::StartGame();
  engine::Input::Get().InjectKey(engine::Key::Escape);
  runtime.Step(1 / 60.f);
  Entity* open = manager->OpenPopupEntity();
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->name, "Settings");
  // The second press must neither close the popup nor replace it, hence the comparison with the
  // same entity pointer.
  engine::Input::Get().InjectKey(engine::Key::Escape);
  runtime.Step(1 / 60.f);
  EXPECT_EQ(manager->OpenPopupEntity(), open);
}

}  // namespace
}  // namespace game
