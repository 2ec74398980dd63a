/*
 * Turns the runtime's audio calls into calls on the page's Web Audio, naming sources by id and
 * clips by buffer number. An output exists only once Open has succeeded, and its destructor closes
 * the page's side again. Started and OneShot go through BufferOf, which uploads a clip on first
 * use and answers from uploaded_ afterwards; Stopped and VolumeChanged need only the source id.
 */
#include "web/web_audio_output.h"

#include <string>

#include "engine/log.h"

// The page's side, in web_audio.library.js. Sources go over as doubles: their ids count up from
// one, far below where a double stops being exact.
extern "C" {
int quarterturn_audio_open(int voices);
void quarterturn_audio_close();
int quarterturn_audio_upload(const int16_t* samples, int count, int sampleRate);
void quarterturn_audio_start(double source, int buffer, float volume, int loop);
void quarterturn_audio_stop(double source);
void quarterturn_audio_volume(double source, float volume);
void quarterturn_audio_one_shot(double source, int buffer, float volume, float volumeScale);
int quarterturn_audio_state();
int quarterturn_audio_voices();
}

namespace web {
namespace {

double SourceKey(uint64_t source) {
  return static_cast<double>(source);
}

}  // namespace

std::unique_ptr<WebAudioOutput> WebAudioOutput::Open() {
  // On failure no object is made, so the destructor's close does not run for an open that failed.
  if (!quarterturn_audio_open(VOICES)) {
    engine::Log::Warning("No audio device opened (no Web Audio); the game plays on silent.");
    return nullptr;
  }
  return std::unique_ptr<WebAudioOutput>(new WebAudioOutput());
}

WebAudioOutput::~WebAudioOutput() {
  quarterturn_audio_close();
}

int WebAudioOutput::BufferOf(const engine::AudioClipRef& clip) {
  // A null or empty clip gives -1 without being remembered or logged.
  if (!clip || clip->Samples().empty()) return -1;
  auto found = uploaded_.find(clip.get());
  if (found != uploaded_.end()) return found->second.buffer;
  const auto& samples = clip->Samples();
  const int buffer = quarterturn_audio_upload(samples.data(), static_cast<int>(samples.size()),
                                              clip->SampleRate());
  // A refused clip is remembered too, so it is reported once rather than at every play.
  if (buffer < 0) {
    engine::Log::Warning("The sound " + clip->Name() + " cannot be played: the browser refused " +
                         std::to_string(samples.size()) + " samples at " +
                         std::to_string(clip->SampleRate()) + " Hz.");
  } else {
    // Counts accepted uploads only, so it can be less than the entries in uploaded_: three clips
    // with one refused give 2.
    ++clips_;
  }
  uploaded_.emplace(clip.get(), Uploaded{clip, buffer});
  return buffer;
}

void WebAudioOutput::Started(uint64_t source, const engine::AudioClipRef& clip, float volume,
                             bool loop) {
  // A clip without a buffer still goes over, as -1, so the page is told of the start either way.
  quarterturn_audio_start(SourceKey(source), BufferOf(clip), volume, loop ? 1 : 0);
}

void WebAudioOutput::Stopped(uint64_t source) {
  quarterturn_audio_stop(SourceKey(source));
}

void WebAudioOutput::VolumeChanged(uint64_t source, float volume) {
  quarterturn_audio_volume(SourceKey(source), volume);
}

void WebAudioOutput::OneShot(uint64_t source, const engine::AudioClipRef& clip, float volume,
                             float volumeScale) {
  quarterturn_audio_one_shot(SourceKey(source), BufferOf(clip), volume, volumeScale);
}

const char* WebAudioOutput::State() const {
  // The names are string literals, so the returned pointer stays valid even after this object is
  // gone.
  switch (quarterturn_audio_state()) {
    case 2:
      return "running";
    case 1:
      return "suspended";
    default:
      return "none";
  }
}

int WebAudioOutput::Voices() const {
  return quarterturn_audio_voices();
}

}  // namespace web
