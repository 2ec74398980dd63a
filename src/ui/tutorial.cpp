#include "ui/tutorial.h"

#include <algorithm>

#include "engine/entity.h"
#include "engine/log.h"

namespace game {
namespace {

void SetShown(const engine::Ref<engine::Entity>& button, bool shown) {
  if (engine::Entity* entity = button.Get()) entity->SetActive(shown);
}

}  // namespace

void Tutorial::OnCreate() {
  Init();
}

void Tutorial::Init() {
  activeIndex = 0;
  Show();
}

void Tutorial::ShowNextImage() {
  ++activeIndex;
  Show();
}

void Tutorial::ShowPrevImage() {
  --activeIndex;
  Show();
}

void Tutorial::Show() {
  const int count = static_cast<int>(tutorialVideos.size());
  if (count == 0) {
    // Still a way out for the player when the clips are missing.
    engine::Log::Error("The tutorial has no clips");
    activeIndex = 0;
    if (engine::VideoPlayer* video = player.Get()) video->SetClip(nullptr);
    SetShown(prevButton, false);
    SetShown(nextButton, false);
    SetShown(closeButton, true);
    return;
  }
  // The buttons never lead outside the list; a call made some other way must not either.
  activeIndex = std::clamp(activeIndex, 0, count - 1);
  if (engine::VideoPlayer* video = player.Get()) {
    video->SetClip(tutorialVideos[static_cast<size_t>(activeIndex)]);
  }
  const bool last = activeIndex + 1 == count;
  if (last) {
    SetShown(prevButton, count > 1);
    SetShown(nextButton, false);
    SetShown(closeButton, true);
  } else {
    SetShown(prevButton, activeIndex != 0);
    SetShown(nextButton, true);
    SetShown(closeButton, false);
  }
}

}  // namespace game
