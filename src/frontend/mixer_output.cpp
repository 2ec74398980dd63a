/*
 * Plays clips for audio sources on SDL_mixer channels. A clip passes through ChunkOf, which finds
 * or makes its converted samples, and then through Play, which picks a channel and records the
 * source in owners_. Stopping, volume changes and queries scan that table. Conversion may run on
 * the preparing thread or on the playing one; a once_flag for each prepared clip settles which
 * does it, and makes the other wait.
 */
#include "frontend/mixer_output.h"

#include <SDL.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/log.h"

namespace frontend {
namespace {

// Rounds to the nearest step, then clamps: 0.7 gives 90.1 and so 90, while 1.5 gives 192 and is
// held to 128.
int MixerVolume(float volume) {
  return std::clamp(static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f), 0, MIX_MAX_VOLUME);
}

// ALSA prints every step of a failed device search to the terminal itself; the one line that
// matters is ours below, so its own go to the debug log.
__attribute__((format(printf, 5, 6))) void AlsaSays(const char* file, int line,
                                                    const char* function, int error,
                                                    const char* format, ...) {
  char text[512];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof(text), format, arguments);
  va_end(arguments);
  engine::Log::Debug(std::string("ALSA ") + (file ? file : "?") + ":" + std::to_string(line) +
                     " (" + (function ? function : "?") + "): " + text +
                     (error ? std::string(": ") + snd_strerror(error) : std::string()));
}

// Only while the device opens: later messages would come from the mixer's thread, and are about
// a device that works, so ALSA prints them as it would.
struct QuietAlsa {
  // The handler is global to the ALSA library; passing null in the destructor puts its default one
  // back.
  QuietAlsa() { snd_lib_error_set_handler(AlsaSays); }
  ~QuietAlsa() { snd_lib_error_set_handler(nullptr); }
  QuietAlsa(const QuietAlsa&) = delete;
  QuietAlsa& operator=(const QuietAlsa&) = delete;
};

}  // namespace

std::unique_ptr<MixerOutput> MixerOutput::Open() {
  // Lives to the end of the function, so every return below restores ALSA's own printing.
  QuietAlsa quiet;
  auto silent = [](const std::string& why) {
    engine::Log::Warning("No audio device opened (" + why + "); the game plays on silent.");
    return nullptr;
  };
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return silent(SDL_GetError());
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    // Copied before the subsystem shuts down, since that could replace SDL's current error text.
    std::string why = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return silent(why);
  }
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  // The device may open with another rate or channel count than asked for. Convert needs the real
  // values, because the raw loading in ChunkOf converts nothing.
  Mix_QuerySpec(&frequency, &format, &channels);
  // Matches the mixer's channel count to the size of owners_, which is indexed by channel.
  Mix_AllocateChannels(CHANNELS);
  return std::unique_ptr<MixerOutput>(new MixerOutput(frequency, format, channels));
}

MixerOutput::MixerOutput(int frequency, Uint16 format, int channels)
    : frequency_(frequency), format_(format), channels_(channels) {}

MixerOutput::~MixerOutput() {
  // The order matters: the thread finishes the clip in hand and ends before the maps go, and the
  // channels fall silent before their chunks are freed. Mix_FreeChunk releases just the chunk
  // here; the samples belong to the vectors in converted_.
  preparing_.request_stop();
  WaitPrepared();
  Mix_HaltChannel(-1);
  for (auto& [clip, converted] : converted_) {
    if (converted.chunk) Mix_FreeChunk(converted.chunk);
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Blocks until the previous batch is done, then queues the new clips. Null clips, clips already
// known and repeats within the list are skipped.
void MixerOutput::Prepare(const std::vector<engine::AudioClipRef>& clips) {
  WaitPrepared();
  std::vector<Conversion*> work;
  for (const engine::AudioClipRef& clip : clips) {
    if (!clip || prepared_.contains(clip.get()) || converted_.contains(clip.get())) continue;
    // Held by pointer, so a Conversion keeps its address when the map grows: the thread works
    // through raw pointers, and a once_flag cannot be moved.
    auto& conversion = prepared_[clip.get()] = std::make_unique<Conversion>();
    conversion->clip = clip;
    work.push_back(conversion.get());
  }
  preparing_ = std::jthread([this, work = std::move(work)](std::stop_token stop) {
    for (Conversion* conversion : work) {
      if (stop.stop_requested()) return;
      // A clip that ChunkOf has already converted is passed over here; one it is converting now is
      // waited for.
      std::call_once(conversion->done, [&] { Convert(*conversion); });
    }
  });
}

void MixerOutput::WaitPrepared() {
  if (preparing_.joinable()) preparing_.join();
}

// Writes nothing but the given conversion, which lets it run on either thread. Afterwards there
// are bytes, or a failure text, or neither for a clip without samples.
void MixerOutput::Convert(Conversion& conversion) const {
  const engine::AudioClip& clip = *conversion.clip;
  if (clip.Samples().empty()) return;
  // The clips are mono 16-bit samples at their own rate; the device wants its own format.
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip.SampleRate(), format_,
                        static_cast<Uint8>(channels_), frequency_) < 0) {
    // SDL keeps errors per thread, so the text is copied for the thread that will report it.
    conversion.failure = SDL_GetError();
    return;
  }
  const size_t length = clip.Samples().size() * sizeof(int16_t);
  cvt.len = static_cast<int>(length);
  // SDL converts in place, so the buffer needs room for the largest intermediate size. For
  // example, 2000 bytes of mono at half the device's rate end as about 8000 in 16-bit stereo.
  conversion.bytes.resize(length * static_cast<size_t>(std::max(cvt.len_mult, 1)));
  std::memcpy(conversion.bytes.data(), clip.Samples().data(), length);
  cvt.buf = conversion.bytes.data();
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    conversion.failure = SDL_GetError();
    conversion.bytes.clear();
    return;
  }
  // Cuts off the spare working room, which would otherwise be played as part of the sound.
  conversion.bytes.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
}

Mix_Chunk* MixerOutput::ChunkOf(const engine::AudioClipRef& clip) {
  if (!clip) return nullptr;
  auto found = converted_.find(clip.get());
  if (found != converted_.end()) return found->second.chunk;
  Conversion unprepared;
  Conversion* conversion = &unprepared;
  if (auto prepared = prepared_.find(clip.get()); prepared != prepared_.end()) {
    conversion = prepared->second.get();
  } else {
    unprepared.clip = clip;
  }
  bool convertedHere = false;
  // If the preparing thread is on this clip, this waits for it and convertedHere stays false; the
  // result can be read once the call returns.
  std::call_once(conversion->done, [&] {
    Convert(*conversion);
    convertedHere = true;
  });
  if (convertedHere) ++convertedOnPlay_;
  if (!conversion->failure.empty()) {
    engine::Log::Warning("The sound " + clip->Name() + " cannot be played: " + conversion->failure);
  }
  // A silent or failed clip is kept too, so it is neither converted nor reported again.
  Converted& converted = converted_[clip.get()];
  converted.clip = clip;
  // The chunk made below points into these bytes without copying them, so they must stay unchanged
  // while it exists. Moving them out of the conversion does no harm, as later plays find the clip
  // in converted_ first.
  converted.bytes = std::move(conversion->bytes);
  if (!converted.bytes.empty()) {
    converted.chunk =
        Mix_QuickLoad_RAW(converted.bytes.data(), static_cast<Uint32>(converted.bytes.size()));
  }
  return converted.chunk;
}

int MixerOutput::Play(Mix_Chunk* chunk, bool loop, uint64_t source, bool own, float volumeScale,
                      float volume) {
  if (!chunk) return -1;
  // Every channel busy: the sound is dropped rather than cutting off another.
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= CHANNELS) return -1;
  // The scale is kept so that VolumeChanged can apply it again: a source at 0.5 with a one-shot
  // scaled by 0.5 gives 0.25, mixer volume 32.
  owners_[channel] = {source, own, volumeScale};
  // Set on every play, because a channel keeps the volume of the sound before it.
  Mix_Volume(channel, MixerVolume(volume * volumeScale));
  return channel;
}

void MixerOutput::Started(uint64_t source, const engine::AudioClipRef& clip, float volume,
                          bool loop) {
  // Silences the source's previous voice, so it has at most one, and leaves its one-shots
  // sounding. This happens even if the new clip yields no chunk.
  for (int channel = 0; channel < CHANNELS; ++channel) {
    if (owners_[channel].source == source && owners_[channel].own) {
      Mix_HaltChannel(channel);
      owners_[channel] = {};
    }
  }
  Play(ChunkOf(clip), loop, source, true, 1, volume);
}

// Ends one-shots along with the source's own voice, as own is not checked.
void MixerOutput::Stopped(uint64_t source) {
  for (int channel = 0; channel < CHANNELS; ++channel) {
    if (owners_[channel].source != source) continue;
    Mix_HaltChannel(channel);
    owners_[channel] = {};
  }
}

void MixerOutput::VolumeChanged(uint64_t source, float volume) {
  for (int channel = 0; channel < CHANNELS; ++channel) {
    if (owners_[channel].source != source) continue;
    Mix_Volume(channel, MixerVolume(volume * owners_[channel].volumeScale));
  }
}

void MixerOutput::OneShot(uint64_t source, const engine::AudioClipRef& clip, float volume,
                          float volumeScale) {
  Play(ChunkOf(clip), false, source, false, volumeScale, volume);
}

int MixerOutput::SoundingChannels(uint64_t source) const {
  int count = 0;
  for (int channel = 0; channel < CHANNELS; ++channel) {
    // An owner entry outlives a sound that ended by itself, hence the question to the mixer.
    if (owners_[channel].source == source && Mix_Playing(channel)) ++count;
  }
  return count;
}

int MixerOutput::OwnVoiceVolume(uint64_t source) const {
  for (int channel = 0; channel < CHANNELS; ++channel) {
    if (owners_[channel].source == source && owners_[channel].own && Mix_Playing(channel)) {
      // A volume of -1 reads the setting without changing it.
      return Mix_Volume(channel, -1);
    }
  }
  return -1;
}

}  // namespace frontend
