/*
 * Writes progress, text and tip picture straight into the designer-set widgets. OnEnable accepts a
 * missing progress bar; the other methods need their widget to be set.
 */
#include "ui/loading_screen.h"

namespace game {

void LoadingScreen::OnEnable() {
  Component::OnEnable();
  if (progressBar) progressBar->fillAmount = 1;
}

void LoadingScreen::UpdateProgress(float progress) {
  progressBar->fillAmount = progress;
}

std::string LoadingScreen::GetText() const {
  return progressText->text;
}

void LoadingScreen::SetText(const std::string& text) {
  progressText->text = text;
}

void LoadingScreen::SetBackground(const std::string& bgSprite) {
  background->sprite = bgSprite;
}

}  // namespace game
