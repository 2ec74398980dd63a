#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/audio_output.h"

namespace web {

// Plays what the runtime's audio sources do through the page's Web Audio: one context, each clip
// uploaded once as a buffer, each source's voices through a gain of its own that its volume moves.
// The browser lets the context run only after the page is touched: until then a source's own voice
// waits in the context and sounds once it runs, and one-shots are dropped. Open returns none when
// the page has no Web Audio, and says so in the log once.
class WebAudioOutput : public engine::AudioOutput {
 public:
  // As many as the desktop mixer's channels; past them the oldest one-shot gives way.
  static constexpr int VOICES = 32;

  static std::unique_ptr<WebAudioOutput> Open();
  ~WebAudioOutput() override;
  WebAudioOutput(const WebAudioOutput&) = delete;
  WebAudioOutput& operator=(const WebAudioOutput&) = delete;

  void Started(uint64_t source, const engine::AudioClipRef& clip, float volume, bool loop) override;
  void Stopped(uint64_t source) override;
  void VolumeChanged(uint64_t source, float volume) override;
  void OneShot(uint64_t source, const engine::AudioClipRef& clip, float volume,
               float volumeScale) override;

  // "suspended" until the page is first touched (and while it is hidden), then "running".
  const char* State() const;
  // Clips uploaded to the context as buffers.
  int Clips() const { return clips_; }
  // Voices sounding now, or waiting in a context that does not run yet.
  int Voices() const;

 private:
  WebAudioOutput() = default;
  // The context's buffer for the clip, uploading it the first time; -1 when it cannot be played.
  int BufferOf(const engine::AudioClipRef& clip);

  struct Uploaded {
    engine::AudioClipRef clip;  // kept, so the key below cannot be reused by another clip
    int buffer = -1;
  };

  std::unordered_map<const engine::AudioClip*, Uploaded> uploaded_;  // looked up, never walked
  int clips_ = 0;
};

}  // namespace web
