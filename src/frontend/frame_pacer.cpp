#include "frontend/frame_pacer.h"

#include <algorithm>

namespace frontend {

bool FrameShouldDraw(const FrameFacts& facts) {
  return facts.lockstep || facts.screenshot || facts.nothingShown || facts.exposed ||
         facts.probing || facts.pictureChanged;
}

FramePacer::FramePacer(bool lockstep, double displaySeconds)
    : lockstep_(lockstep), displaySeconds_(displaySeconds > 0 ? displaySeconds : STEP_SECONDS) {}

void FramePacer::FrameBegins(double now) {
  began_ = now;
}

bool FramePacer::ShouldDraw(uint64_t picture, bool screenshot) {
  FrameFacts facts;
  facts.lockstep = lockstep_;
  facts.screenshot = screenshot;
  facts.nothingShown = !shownAny_;
  facts.exposed = exposed_;
  facts.probing = Probing();
  facts.pictureChanged = picture != shown_;
  const bool draw = FrameShouldDraw(facts);
  if (draw) {
    shown_ = picture;
    shownAny_ = true;
    exposed_ = false;
  }
  return draw;
}

double FramePacer::FrameEnds(double now, bool drew) {
  if (lockstep_) return now;
  // Only a frame begun right after the last swap returned shows how long the swap holds it.
  if (drew && swappedLast_ && !demoted_) Judge(now - began_);
  if (drew && (Probing() || VsyncPaces())) {
    swappedLast_ = true;
    schedule_ = now;
    return now;
  }
  swappedLast_ = false;
  // On the steps' grid, so sleeping a little long now and then does not slow the game; a frame
  // that ran long starts the grid afresh rather than rushing to catch up.
  schedule_ = schedule_ < 0 ? began_ + STEP_SECONDS : schedule_ + STEP_SECONDS;
  if (schedule_ < now - STEP_SECONDS) schedule_ = now;
  return schedule_;
}

void FramePacer::Judge(double busySeconds) {
  busy_[static_cast<size_t>(samples_ % SAMPLES)] = busySeconds;
  ++samples_;
  if (samples_ < SAMPLES) return;
  std::array<double, SAMPLES> sorted = busy_;
  std::nth_element(sorted.begin(), sorted.begin() + SAMPLES / 2, sorted.end());
  // Held back by vsync, a frame lasts about a refresh however little it draws; a swap that
  // returns at once leaves the frame as short as its drawing.
  if (sorted[SAMPLES / 2] < 0.75 * displaySeconds_) demoted_ = true;
  // Keeps counting while vsync paces, so a display that stops holding swaps is noticed.
  if (samples_ >= 2 * SAMPLES) samples_ = SAMPLES;
}

}  // namespace frontend
