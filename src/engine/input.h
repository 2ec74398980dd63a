#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/event.h"
#include "engine/math/vector.h"
#include "engine/runtime_module.h"

namespace engine {

class Runtime;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;  // screen pixels, origin at the bottom left
  TouchPhase phase = TouchPhase::Began;
};

enum class Key : uint8_t { Left, Right, Up, Down, Escape, Space, Enter, Count };

// This frame's pointer, touches, scroll and keys. The front end, the headless driver and tests
// inject what happened; it becomes this frame's state when the frame begins, in the order given.
// The pointer is the first finger: a touch-screen press and a mouse press are the same thing here.
class Input : public RuntimeModule {
 public:
  explicit Input(Runtime&) { current_ = this; }
  ~Input() override { current_ = nullptr; }
  // Every cube asks each frame, so the current one is kept at hand.
  static Input& Get() { return current_ ? *current_ : Create(); }

  // A key went down; raised as the frame begins, once per key pressed in it.
  static inline StaticEvent<Key> OnKeyPressed;

  bool PointerDown() const { return down_; }  // pressed this frame
  bool PointerHeld() const { return held_; }
  bool PointerUp() const { return up_; }  // released this frame
  // Let go of this frame without a release: what it pressed is not clicked, and it was no tap.
  bool PointerCanceled() const { return canceled_; }
  Vec2 PointerPosition() const { return position_; }
  const std::vector<Touch>& Touches() const { return touches_; }
  int TouchCount() const { return static_cast<int>(touches_.size()); }
  bool KeyPressed(Key key) const { return keysPressed_ & Bit(key); }
  float Scroll() const { return scroll_; }
  // Whether the pointer is over a user-interface widget; the widget layer answers.
  bool PointerOverUI() const { return overUI_ && overUI_(position_); }
  void SetPointerOverUITest(std::function<bool(Vec2)> test) { overUI_ = std::move(test); }

  void InjectPointerDown(Vec2 position) { queue_.push_back({Event::Down, position}); }
  void InjectPointerMove(Vec2 position) { queue_.push_back({Event::Move, position}); }
  void InjectPointerUp(Vec2 position) { queue_.push_back({Event::Up, position}); }
  // The press turned into something else (a second finger made it a pinch).
  void InjectPointerCancel() { queue_.push_back({Event::Cancel, {}}); }
  void InjectKey(Key key) { queue_.push_back({Event::KeyPress, {}, key}); }
  void InjectScroll(float amount) { queue_.push_back({Event::Wheel, {amount, 0}}); }

  void OnFrameStage(FrameStage stage) override;

 private:
  struct Event {
    enum Kind { Down, Move, Up, Cancel, KeyPress, Wheel } kind;
    Vec2 position;
    Key key = Key::Count;
  };
  static uint32_t Bit(Key key) { return 1u << static_cast<uint32_t>(key); }
  static Input& Create();
  static inline Input* current_ = nullptr;
  void BeginFrame();

  std::vector<Event> queue_, applying_;
  std::vector<Touch> touches_;
  std::function<bool(Vec2)> overUI_;
  Vec2 position_;
  bool down_ = false, held_ = false, up_ = false, canceled_ = false;
  uint32_t keysPressed_ = 0;
  float scroll_ = 0;
};

}  // namespace engine
