/*
 * Prepares the settings and tutorial popups in two separate steps. RegisterShellParts fills the
 * content's registries with component types, the fields that can be bound on them, and named
 * actions that each act on one component. AddShellPopups stores one template per popup, made from
 * the layouts "settings_popup" and "tutorial_popup". The two steps share nothing but the
 * GameContent handed to both.
 */
#include "content/shell_popups.h"

#include "content/game_content.h"
#include "content/game_scenes.h"
#include "content/scene_services.h"
#include "content/template_parts.h"
#include "engine/video_player.h"
#include "ui/custom_popup.h"
#include "ui/play_hold.h"
#include "ui/play_level.h"
#include "ui/settings_popup.h"
#include "ui/tutorial.h"

namespace content {
namespace {

void RegisterShellComponents(ComponentRegistry& components, const GameContent& content) {
  // The open and close events are named through game::CustomPopup, while the two sliders are
  // SettingsPopup's own.
  components.Add<game::SettingsPopup>("SettingsPopup")
      .Field("OnOpen", &game::CustomPopup::OnOpen)
      .Field("OnClose", &game::CustomPopup::OnClose)
      .Field("musicSlider", &game::SettingsPopup::musicSlider)
      .Field("sfxSlider", &game::SettingsPopup::sfxSlider);
  components.Add<game::PlayHold>("PlayHold").Field("runOnly", &game::PlayHold::runOnly);
  components.Add<engine::VideoPlayer>("VideoPlayer");
  // The initialiser keeps a reference to content and asks for the clips when it runs, not at
  // registration. Content must therefore outlive the registry's use of it, and the clips must be
  // set by then, which LoadTutorial does.
  components.Add<game::Tutorial>("Tutorial")
      .Field("player", &game::Tutorial::player)
      .Field("prevButton", &game::Tutorial::prevButton)
      .Field("nextButton", &game::Tutorial::nextButton)
      .Field("closeButton", &game::Tutorial::closeButton)
      .Init([&content](game::Tutorial& steps) { steps.tutorialVideos = content.TutorialClips(); });
}

void RegisterShellActions(ActionRegistry& actions) {
  actions.On<game::PlayHold>("play.hold", "a PlayHold", [](game::PlayHold& hold) { hold.Hold(); });
  actions.On<game::PlayHold>("play.release", "a PlayHold",
                             [](game::PlayHold& hold) { hold.Release(); });
  // Leaves the run for the island, as its end screens do.
  actions.On<game::PlayHold>("play.quitToIsland", "a PlayHold", [](game::PlayHold& hold) {
    hold.Leave();
    game::PlayLevel::LeaveRunFor(ISLAND_SCENE_INDEX);
  });
  actions.On<game::Tutorial>("tutorial.previous", "a Tutorial",
                             [](game::Tutorial& steps) { steps.ShowPrevImage(); });
  actions.On<game::Tutorial>("tutorial.next", "a Tutorial",
                             [](game::Tutorial& steps) { steps.ShowNextImage(); });
}

}  // namespace

// Content goes in twice: its registry is changed now, and the object itself is kept as the const
// source of the tutorial's clips.
void RegisterShellParts(GameContent& content) {
  RegisterShellComponents(content.MutableComponents(), content);
  RegisterShellActions(content.MutableActions());
  RegisterConfirmationParts(content);
}

void AddShellPopups(GameContent& content) {
  content.SetSettingsPopup(content.LayoutTemplate("settings_popup"));
  content.SetTutorialPopup(content.LayoutTemplate("tutorial_popup"));
}

}  // namespace content
