#pragma once

#include <string>

#include "engine/component.h"
#include "engine/image.h"
#include "engine/object.h"
#include "engine/text.h"

namespace game {

// The screen shown over a scene load: a tip picture, a progress bar and a progress text.
class LoadingScreen : public engine::Component {
 public:
  // Designer-set.
  engine::Ref<engine::Image> background;
  engine::Ref<engine::Image> progressBar;
  engine::Ref<engine::Text> progressText;

  // A full bar from the moment the screen shows until the first progress update.
  void OnEnable() override;

  void UpdateProgress(float progress);
  std::string GetText() const;
  void SetText(const std::string& text);
  void SetBackground(const std::string& bgSprite);
};

}  // namespace game
