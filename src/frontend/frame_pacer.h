#pragma once

#include <array>
#include <cstdint>

namespace frontend {

// What the window's loop knows when it decides whether a frame is drawn.
struct FrameFacts {
  bool lockstep = false;        // a set number of frames is played: every one is drawn
  bool screenshot = false;      // this frame's picture is read back
  bool nothingShown = false;    // no frame has been drawn yet
  bool exposed = false;         // the window system lost what the window showed
  bool probing = false;         // swaps are still being timed, so each frame must swap
  bool pictureChanged = false;  // the frame would show something else than the window does
};

// Whether the frame is drawn and presented. A frame that would show the picture already on
// screen is skipped: on a software renderer drawing it costs whole cores for nothing.
bool FrameShouldDraw(const FrameFacts& facts);

// Paces the window: at most one frame a game step, waiting on the display where its vsync really
// holds the swap back and sleeping out the step where it does not (a virtual display, a driver
// that ignores the swap interval), and skipping frames whose picture did not change. Times are
// seconds on one steady clock; the loop does the waiting itself.
class FramePacer {
 public:
  static constexpr double STEP_SECONDS = 1.0 / 60.0;
  // Swaps timed back to back before deciding whether vsync paces.
  static constexpr int SAMPLES = 16;

  // Lockstep draws every frame and never waits; displaySeconds is the display's refresh period.
  FramePacer(bool lockstep, double displaySeconds);

  // The window must be drawn again, whatever its picture.
  void Expose() { exposed_ = true; }
  void FrameBegins(double now);
  // Whether the frame whose picture has this fingerprint is drawn.
  bool ShouldDraw(uint64_t picture, bool screenshot);
  // The frame is over (drew: it was drawn and swapped); the time to begin the next one at, which
  // may have passed already.
  double FrameEnds(double now, bool drew);

  bool Probing() const { return !lockstep_ && !demoted_ && samples_ < SAMPLES; }
  bool VsyncPaces() const { return !demoted_ && samples_ >= SAMPLES; }

 private:
  void Judge(double busySeconds);

  bool lockstep_;
  double displaySeconds_;
  bool exposed_ = false;
  bool shownAny_ = false;
  uint64_t shown_ = 0;
  double began_ = 0;
  double schedule_ = -1;      // when the next frame is due, on the steps' grid
  bool swappedLast_ = false;  // the previous frame swapped and nothing waited after it
  bool demoted_ = false;      // vsync was found not to pace: sleep from now on
  int samples_ = 0;
  std::array<double, SAMPLES> busy_{};  // the latest back-to-back swaps' frame times
};

}  // namespace frontend
