#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio_clip.h"

namespace content {

enum class SynthWave { Sine, Triangle, Square, Saw, Noise };
inline constexpr std::array<std::string_view, 5> SYNTH_WAVE_NAMES = {"sine", "triangle", "square",
                                                                     "saw", "noise"};

// One sound inside an effect: a tone gliding from one pitch to another, or noise, that rises over
// its attack and dies away with its decay.
struct SynthLayer {
  SynthWave wave = SynthWave::Sine;
  float from = 440;  // Hz at the layer's start; unused by noise
  float to = 440;    // Hz at its end
  float volume = 0.5f;
  float start = 0;    // seconds into the clip
  float seconds = 0;  // 0: to the end of the clip
  float attack = 0.005f;
  float decay = 0;  // seconds for the level to fall by e; 0 holds it
  float tone = 1;   // brightness of noise, 0 (dull) to 1 (hiss)
};

struct EffectRecipe {
  std::string id;
  float seconds = 0;
  std::vector<SynthLayer> layers;
};

// One voice of a music loop: a note, a rest or a held note per step. Noise tracks are drums.
struct SynthTrack {
  static constexpr float REST = 0;
  static constexpr float HOLD = -1;
  SynthWave wave = SynthWave::Square;
  float volume = 0.2f;
  float decay = 0.3f;
  std::vector<float> steps;  // Hz, REST or HOLD
};

struct MusicRecipe {
  std::string id;
  float bpm = 120;
  int stepsPerBeat = 2;
  std::vector<SynthTrack> tracks;  // all of the same number of steps
};

// Renders the designers' sound recipes into clips, so the game ships no sound files. Every clip is
// exactly as long as its recipe says (a loop: its steps), to the sample. Deterministic: noise comes
// from its own generator, never the game's.
class ClipSynth {
 public:
  explicit ClipSynth(int sampleRate) : sampleRate_(sampleRate) {}

  engine::AudioClipRef Render(const EffectRecipe& recipe) const;
  engine::AudioClipRef Render(const MusicRecipe& recipe) const;
  // The same clips, rendered the first time their samples are asked for: a game nobody hears
  // never renders them. Of the same length, and the same samples, as Render's.
  engine::AudioClipRef Deferred(const EffectRecipe& recipe) const;
  engine::AudioClipRef Deferred(const MusicRecipe& recipe) const;

  size_t SampleCount(const EffectRecipe& recipe) const;
  size_t SampleCount(const MusicRecipe& recipe) const;
  // The loudest any sample can be, before the clip is brought within full scale: the sum of its
  // voices' volumes. A clip whose bound is below what can be heard renders silent for sure.
  static float LoudestBound(const EffectRecipe& recipe);
  static float LoudestBound(const MusicRecipe& recipe);
  // A mixed value at full scale 1 as the nearest 16-bit sample (halves away from zero), without
  // a library call per sample.
  static int16_t ToSample(float scaled) {
    return static_cast<int16_t>(scaled + (scaled < 0 ? -0.5f : 0.5f));
  }

  // Samples in one step of a loop; the loop's length is this times its steps.
  int StepSamples(const MusicRecipe& recipe) const;
  // "A4" is 440 Hz; sharps "C#4" and flats "Db4"; octaves 0 to 8.
  static std::optional<float> NoteFrequency(std::string_view note);

 private:
  std::vector<int16_t> Samples(const EffectRecipe& recipe) const;
  std::vector<int16_t> Samples(const MusicRecipe& recipe) const;
  static std::vector<int16_t> Finish(const std::vector<float>& mix);
  int sampleRate_;
};

}  // namespace content
