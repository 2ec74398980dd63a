#pragma once

#include <string>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class Button;
class Entity;
class Runtime;
class Text;
}  // namespace engine

namespace frontend {

// The simulated ad as the player sees it: while the ad service shows an ad, a full-screen card
// over everything says it is simulated and what it stands for, counts down its seconds and
// offers a skip control that ends it early (a skipped rewarded ad pays nothing).
class AdCard : public engine::Component {
 public:
  static constexpr int SORT_ORDER = 1000;

  // Builds the card on an entity kept across scene loads of the runtime.
  static AdCard& Create(engine::Runtime& runtime);

  // Shows or hides the card and brings its texts up to date with the service.
  void Refresh();
  void OnLateFrame() override { Refresh(); }

  engine::Entity* Card() const { return card_.Get(); }
  engine::Button* SkipButton() const { return skip_.Get(); }
  const std::string& CountdownText() const;

 private:
  void Build();

  engine::Ref<engine::Entity> card_;
  engine::Ref<engine::Text> kind_;
  engine::Ref<engine::Text> countdown_;
  engine::Ref<engine::Text> skipLabel_;
  engine::Ref<engine::Button> skip_;
  int shownSeconds_ = -2;
  int shownFormat_ = -1;
};

}  // namespace frontend
