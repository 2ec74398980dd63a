/*
 * Turns the events injected since the last frame into one frame's pointer, touch, scroll and key
 * state. At the Input stage BeginFrame clears the per-frame flags, ages the touches, replays the
 * queue in order and then raises the key events. Whether the pointer is held, and where it is,
 * carries over between frames.
 */
#include "engine/input.h"

#include "engine/runtime.h"

namespace engine {

Input& Input::Create() {
  return Runtime::Current().Module<Input>();
}

void Input::OnFrameStage(FrameStage stage) {
  if (stage == FrameStage::Input) BeginFrame();
}

void Input::BeginFrame() {
  down_ = up_ = canceled_ = false;
  keysPressed_ = 0;
  scroll_ = 0;
  // A finger that ended last frame is gone; one still down is stationary until it moves.
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& touch : touches_) touch.phase = TouchPhase::Stationary;

  // The swap leaves queue_ empty, so anything a key handler injects below waits for the next
  // frame.
  applying_.swap(queue_);
  for (const Event& event : applying_) {
    switch (event.kind) {
      case Event::Down:
        down_ = held_ = true;
        position_ = event.position;
        touches_.clear();
        touches_.push_back({0, position_, TouchPhase::Began});
        break;
      case Event::Move:
        position_ = event.position;
        for (Touch& touch : touches_) {
          touch.position = position_;
          // A touch that began this frame stays Began even if it also moved.
          if (touch.phase == TouchPhase::Stationary) touch.phase = TouchPhase::Moved;
        }
        break;
      case Event::Up:
        up_ = true;
        held_ = false;
        position_ = event.position;
        for (Touch& touch : touches_) {
          touch.position = position_;
          touch.phase = TouchPhase::Ended;
        }
        break;
      case Event::Cancel:
        if (!held_) break;
        canceled_ = true;
        held_ = false;
        for (Touch& touch : touches_) touch.phase = TouchPhase::Canceled;
        break;
      case Event::KeyPress:
        keysPressed_ |= Bit(event.key);
        break;
      case Event::Wheel:
        scroll_ += event.position.x;
        break;
    }
  }
  // Raised after the replay, so handlers see the finished state; the order is that of the enum,
  // not of the presses.
  for (uint32_t key = 0; key < static_cast<uint32_t>(Key::Count); ++key) {
    if (keysPressed_ & (1u << key)) OnKeyPressed.Raise(static_cast<Key>(key));
  }
  applying_.clear();
}

}  // namespace engine
