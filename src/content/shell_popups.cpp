#include "content/shell_popups.h"

#include <memory>

#include "content/game_content.h"
#include "content/game_scenes.h"
#include "content/widget_layout.h"
#include "core/time_controller.h"
#include "engine/button.h"
#include "engine/entity.h"
#include "engine/slider.h"
#include "engine/video_player.h"
#include "track/level_controller.h"
#include "ui/custom_popup.h"
#include "ui/play_level.h"
#include "ui/settings_popup.h"
#include "ui/tutorial.h"

namespace content {
namespace {

// What a popup opened during a run took from play, to give back when it closes.
struct HeldPlay {
  bool paused = false;     // it paused the clock
  bool countdown = false;  // it held a countdown that was running
  bool leaving = false;    // the player quits the run from it
};

// Opened while a run is played, the popup holds play until its close button, and play goes on
// after the countdown a continue uses: a runner moving the instant the popup goes hits what the
// popup hid. A pause the player took before is left to the player.
std::shared_ptr<HeldPlay> HoldPlayWhileOpen(game::CustomPopup& popup) {
  auto held = std::make_shared<HeldPlay>();
  popup.OnOpen.AddContentListener(&popup, [held] {
    if (!game::TimeController::HasStarted() || game::TimeController::IsPaused()) return;
    game::LevelController* run = game::LevelController::Instance();
    if (run && run->IsCountingDown()) {
      run->HoldCountdown(true);
      held->countdown = true;
      return;
    }
    game::TimeController::PauseGame();
    held->paused = true;
  });
  popup.OnClose.AddContentListener(&popup, [held] {
    const HeldPlay taken = *held;
    *held = {};
    if (taken.leaving || !game::TimeController::HasStarted()) return;
    game::LevelController* run = game::LevelController::Instance();
    if (taken.countdown && run) run->HoldCountdown(false);
    if (!taken.paused) return;
    if (run) {
      run->CountDownToPlay();
    } else {
      game::TimeController::ResumeGame();
    }
  });
  return held;
}

// Leaves the run for the island, as its end screens do.
void QuitToIsland(HeldPlay& held) {
  held.leaving = true;
  game::PlayLevel::LeaveRunFor(ISLAND_SCENE_INDEX);
}

}  // namespace

void AddShellPopups(GameContent& content) {
  const WidgetLayout& settings = content.Layout("settings_popup");
  content.SetSettingsPopup(content.AddTemplate(
      "settings_popup",
      [&settings, music = settings.Slot<engine::Slider>("Music"),
       effects = settings.Slot<engine::Slider>("Effects"),
       close = settings.Slot<engine::Button>("Buttons/Close"),
       quit = settings.Slot<engine::Button>("Buttons/Quit")](engine::Entity& root) {
        settings.Build(root);
        auto& popup = root.AddComponent<game::SettingsPopup>();
        popup.musicSlider = &music.In(root);
        popup.sfxSlider = &effects.In(root);
        close.In(root).onClick.AddContentListener(&popup, [&popup] { popup.ClosePopup(); });
        std::shared_ptr<HeldPlay> held = HoldPlayWhileOpen(popup);
        // Only a run has somewhere to quit to; the start screen and the island have no run.
        engine::Button& leave = quit.In(root);
        leave.GetEntity().SetActive(game::LevelController::Instance() != nullptr);
        leave.onClick.AddContentListener(&popup, [held] { QuitToIsland(*held); });
      },
      /*carriesCube=*/false));

  const WidgetLayout& tutorial = content.Layout("tutorial_popup");
  const std::vector<const engine::VideoClip*>* clips = &content.TutorialClips();
  content.SetTutorialPopup(content.AddTemplate(
      "tutorial_popup",
      [&tutorial, clips, screen = tutorial.Place("Screen"),
       previous = tutorial.Slot<engine::Button>("Previous"),
       next = tutorial.Slot<engine::Button>("Next"),
       close = tutorial.Slot<engine::Button>("Close")](engine::Entity& root) {
        tutorial.Build(root);
        auto& popup = root.AddComponent<game::CustomPopup>();
        auto& steps = root.AddComponent<game::Tutorial>();
        steps.tutorialVideos = *clips;
        steps.player = &screen.In(root).AddComponent<engine::VideoPlayer>();
        engine::Button& back = previous.In(root);
        engine::Button& forward = next.In(root);
        engine::Button& done = close.In(root);
        steps.prevButton = &back.GetEntity();
        steps.nextButton = &forward.GetEntity();
        steps.closeButton = &done.GetEntity();
        back.onClick.AddContentListener(&steps, [&steps] { steps.ShowPrevImage(); });
        forward.onClick.AddContentListener(&steps, [&steps] { steps.ShowNextImage(); });
        done.onClick.AddContentListener(&popup, [&popup] { popup.ClosePopup(); });
        HoldPlayWhileOpen(popup);
      },
      /*carriesCube=*/false));
}

}  // namespace content
