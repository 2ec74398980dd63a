/*
 * Moves from one song to the next by ramping the volumes of two sources in opposite directions.
 * CrossFade starts a task that waits out the delay, puts the clip on the other source, starts one
 * fadeSource task per source and then flips cur_is_source0. Each fade reads its entry in ramps_
 * again every frame, so ChangeVolume steers a running fade by rewriting that entry and leaves the
 * task alone.
 */
#include "audio/double_audio_source.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/entity.h"
#include "engine/runtime.h"

namespace game {
namespace {

float Clamp01(float value) {
  return std::clamp(value, 0.f, 1.f);
}

}  // namespace

void DoubleAudioSource::OnCreate() {
  SetUpSources();
}

void DoubleAudioSource::OnFrame() {
  if (!_source0 || !_source1) SetUpSources();
}

void DoubleAudioSource::SetUpSources() {
  std::vector<engine::AudioSource*> found;
  // Sources already on the entity are taken over first, with settings such as looping intact; new
  // ones only make up the number to two.
  GetEntity().GetComponents(found);
  while (found.size() < 2) found.push_back(&GetEntity().AddComponent<engine::AudioSource>());
  _source0 = found[0];
  _source1 = found[1];
}

engine::AudioSource* DoubleAudioSource::Source(bool source0) const {
  return source0 ? _source0.Get() : _source1.Get();
}

double DoubleAudioSource::Now() const {
  return GetRuntime().time.time;
}

// Volume plays no part here, so a source that is playing at volume 0 counts as well.
bool DoubleAudioSource::isPlaying() const {
  if (!_source0 || !_source1) return false;
  return _source0->IsPlaying() || _source1->IsPlaying();
}

void DoubleAudioSource::CrossFade(engine::AudioClipRef clipToPlay, float maxVolume,
                                  float fadingTime, float delay_before_crossFade) {
  StartTask(CrossFadeTask(std::move(clipToPlay), maxVolume, fadingTime, delay_before_crossFade));
}

engine::Task DoubleAudioSource::CrossFadeTask(engine::AudioClipRef clipToPlay, float maxVolume,
                                              float fadingTime, float delay) {
  if (!_source0 || !_source1) SetUpSources();
  if (delay > 0) co_await engine::WaitSeconds(delay);
  // Read after the wait, because another cross-fade may have flipped cur_is_source0 in the
  // meantime.
  engine::AudioSource* current = Source(cur_is_source0);
  engine::AudioSource* next = Source(!cur_is_source0);
  if (!current || !next) co_return;
  next->clip = std::move(clipToPlay);
  // Silent before it starts, so the device never hears it at its old volume.
  next->SetVolume(0);
  next->Play();
  // Fades left from an earlier cross-fade would go on writing the volumes of these same two
  // sources against the new ones.
  StopTask(_curSourceFadeRoutine);
  StopTask(_newSourceFadeRoutine);
  _curSourceFadeRoutine = StartTask(fadeSource(cur_is_source0, 0, fadingTime));
  _newSourceFadeRoutine = StartTask(fadeSource(!cur_is_source0, maxVolume, fadingTime));
  // Flipped last: both fades were given their source by value, and from here on ChangeVolume takes
  // the new song as the current one.
  cur_is_source0 = !cur_is_source0;
}

engine::Task DoubleAudioSource::fadeSource(bool source0, float endVolume, float duration) {
  // A reference into ramps_, not a copy, so the loop below sees what ChangeVolume writes there.
  Ramp& ramp = ramps_[source0 ? 0 : 1];
  engine::AudioSource* source = Source(source0);
  if (!source) co_return;
  // A target beyond what a source can play would never be reached.
  ramp = {Now(), source->Volume(), Clamp01(endVolume), duration};
  // Looked up again each frame, since the source may go missing or be replaced by SetUpSources
  // while the fade waits.
  while (engine::AudioSource* fading = Source(source0)) {
    const float elapsed = static_cast<float>(Now() - ramp.startTime);
    // A duration of 0 jumps straight to the end instead of dividing by zero. Fading from 0.8 to 0
    // over 5 seconds, 2 seconds in, t is 0.4 and the volume 0.48.
    const float t = ramp.duration > 0 ? Clamp01(elapsed / ramp.duration) : 1.f;
    fading->SetVolume(Clamp01(std::lerp(ramp.from, ramp.to, t)));
    // std::lerp gives exactly ramp.to at t = 1, which this comparison by equality relies on.
    if (fading->Volume() == ramp.to) co_return;
    co_await engine::NextFrame();
  }
}

void DoubleAudioSource::ChangeVolume(float volume) {
  volume = Clamp01(volume);
  const double now = Now();
  auto jump = [&](bool source0, engine::TaskHandle& fade, bool fadingOut) {
    engine::AudioSource* source = Source(source0);
    if (!source) return;
    if (!fade.IsRunning()) {
      if (!fadingOut) source->SetVolume(volume);
      return;
    }
    Ramp& ramp = ramps_[source0 ? 0 : 1];
    source->SetVolume(volume);
    // Two seconds into a 5 second fade-out, a change to 0.4 leaves a ramp from 0.4 to 0 over 3
    // seconds. The time left is negative when the fade is due to end but has not had its last
    // step, hence the floor of 0.
    const float left = ramp.duration - static_cast<float>(now - ramp.startTime);
    ramp = {now, volume, fadingOut ? 0.f : volume, std::max(0.f, left)};
  };
  // After a cross-fade has begun, the current source carries the new song and the other one the
  // song fading out.
  jump(cur_is_source0, _newSourceFadeRoutine, /*fadingOut=*/false);
  jump(!cur_is_source0, _curSourceFadeRoutine, /*fadingOut=*/true);
}

}  // namespace game
