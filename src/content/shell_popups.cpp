#include "content/shell_popups.h"

#include <memory>

#include "content/game_content.h"
#include "content/widget_layout.h"
#include "core/time_controller.h"
#include "engine/button.h"
#include "engine/entity.h"
#include "engine/slider.h"
#include "engine/video_player.h"
#include "ui/custom_popup.h"
#include "ui/settings_popup.h"
#include "ui/tutorial.h"

namespace content {
namespace {

// Opened while a run is played, the popup holds play until its close button; a pause the player
// took before is left to the player.
void HoldPlayWhileOpen(game::CustomPopup& popup) {
  auto paused = std::make_shared<bool>(false);
  popup.OnOpen.AddContentListener(&popup, [paused] {
    if (!game::TimeController::HasStarted() || game::TimeController::IsPaused()) return;
    game::TimeController::PauseGame();
    *paused = true;
  });
  popup.OnClose.AddContentListener(&popup, [paused] {
    if (!*paused) return;
    *paused = false;
    if (game::TimeController::HasStarted()) game::TimeController::ResumeGame();
  });
}

}  // namespace

void AddShellPopups(GameContent& content) {
  const WidgetLayout& settings = content.Layout("settings_popup");
  content.SetSettingsPopup(content.AddTemplate(
      "settings_popup",
      [&settings, music = settings.Slot<engine::Slider>("Music"),
       effects = settings.Slot<engine::Slider>("Effects"),
       close = settings.Slot<engine::Button>("Close")](engine::Entity& root) {
        settings.Build(root);
        auto& popup = root.AddComponent<game::SettingsPopup>();
        popup.musicSlider = &music.In(root);
        popup.sfxSlider = &effects.In(root);
        close.In(root).onClick.AddContentListener(&popup, [&popup] { popup.ClosePopup(); });
        HoldPlayWhileOpen(popup);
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
