#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/video_clip.h"
#include "engine/video_player.h"

namespace game {

// The tutorial popup's clips, one at a time on its video player, with previous, next and close
// buttons that are shown only where they lead somewhere: close on the last clip alone.
class Tutorial : public engine::Component {
 public:
  int activeIndex = 0;
  // Designer-set; the content refuses a tutorial without clips.
  std::vector<const engine::VideoClip*> tutorialVideos;
  engine::Ref<engine::VideoPlayer> player;
  engine::Ref<engine::Entity> nextButton;
  engine::Ref<engine::Entity> prevButton;
  engine::Ref<engine::Entity> closeButton;

  void OnCreate() override;
  // Back to the first clip.
  void Init();
  // Bound to the next and previous buttons; neither goes past either end of the list.
  void ShowNextImage();
  void ShowPrevImage();

 private:
  void Show();
};

}  // namespace game
