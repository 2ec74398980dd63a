#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/text.h"

namespace platform {

// How a notification comes in and goes.
enum class NotificationAnimation : uint8_t {
  Pop,
  Fade,
  Shake,
  SlideFromLeft,
  SlideFromRight,
  SlideFromTop,
  SlideFromBottom
};

// Where on the screen a notification is shown.
enum class NotificationPosition : uint8_t {
  TopLeft,
  TopCenter,
  TopRight,
  MiddleLeft,
  Center,
  MiddleRight,
  BottomLeft,
  BottomCenter,
  BottomRight
};

// Where a launched notification is in its life: it comes in, stays, goes, and is then done.
enum class NotificationPhase : uint8_t { Idle, Entering, Showing, Leaving, Done };

// A toast on its own entity: launched with a look, a place, a duration and its texts, it animates
// in, stays, animates out and then calls its completion callback once and destroys its entity.
// Time is real time, so a slowed or paused game does not hold a message on screen. The front end
// draws it from Phase() and PhaseProgress().
class NotificationWidget : public engine::Component {
 public:
  // The share of the duration spent coming in, and again going out; at most ENTRANCE_SECONDS each.
  static constexpr float ENTRANCE_SHARE = 0.2f;
  static constexpr float ENTRANCE_SECONDS = 0.3f;

  // Labels that show the texts once launched; either may be left out.
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Text> messageText;

  // Distance in canvas units from the safe area's edges where a notification is placed.
  static constexpr float EDGE_MARGIN = 40;

  // Also moves the entity's rectangle, if it has one, to the position: its corner or edge
  // EDGE_MARGIN in from the safe area's, keeping its size.
  void Launch(NotificationAnimation animation, NotificationPosition position, float duration,
              std::string title, std::string message);
  // Replaces the callback; it is called once, when the duration is over.
  void SetOnComplete(std::function<void()> onComplete) { onComplete_ = std::move(onComplete); }

  NotificationAnimation Animation() const { return animation_; }
  NotificationPosition Position() const { return position_; }
  float Duration() const { return duration_; }
  const std::string& Title() const { return title_; }
  const std::string& Message() const { return message_; }
  NotificationPhase Phase() const;
  // 0 to 1 through the current phase; 1 while showing and once done.
  float PhaseProgress() const;
  float SecondsShown() const { return elapsed_; }

  void OnFrame() override;

 private:
  float EntranceSeconds() const;
  void Place();

  NotificationAnimation animation_ = NotificationAnimation::Pop;
  NotificationPosition position_ = NotificationPosition::TopCenter;
  float duration_ = 0;
  float elapsed_ = 0;
  bool launched_ = false;
  bool done_ = false;
  std::string title_;
  std::string message_;
  std::function<void()> onComplete_;
};

}  // namespace platform
