#include "content/clip_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace content {
namespace {

// Small and repeatable, so every start-up makes the same hiss.
class NoiseSource {
 public:
  explicit NoiseSource(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.f - 1.f;
  }

 private:
  uint32_t state_;
};

uint32_t Hash(std::string_view text, size_t salt) {
  uint32_t hash = 2166136261u ^ static_cast<uint32_t>(salt);
  for (char c : text) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
  return hash;
}

// One period of the wave at a phase of 0 to 1. The sine is a close parabolic fit, well within
// what a small speaker shows and several times quicker than the library's.
float Wave(SynthWave wave, float p) {
  switch (wave) {
    case SynthWave::Sine: {
      const float x = p < 0.5f ? 4 * p - 1 : 3 - 4 * p;  // -1 to 1 and back, a triangle
      const float y = x * (1.5f - 0.5f * x * x);         // bends it to a sine's shape
      return y;
    }
    case SynthWave::Triangle:
      return 1 - 4 * std::abs(p - 0.5f);
    case SynthWave::Square:
      return p < 0.5f ? 1.f : -1.f;
    case SynthWave::Saw:
      return 2 * p - 1;
    case SynthWave::Noise:
      break;
  }
  return 0;
}

// Adds one voice, from sample first for count samples: it rises over the attack, falls by e every
// decay seconds, and closes over the last few milliseconds so it never ends on a click. Everything
// is stepped sample by sample, so start-up renders quickly.
void AddVoice(std::vector<float>& mix, int sampleRate, size_t first, size_t count, SynthWave wave,
              float from, float to, float volume, float attack, float decay, float tone,
              NoiseSource& noise) {
  const double rate = sampleRate;
  const size_t end = std::min(count, mix.size() - std::min(first, mix.size()));
  const size_t attackEnd = std::min(end, static_cast<size_t>(std::max(1.0, attack * rate)));
  const size_t closeSamples = std::max<size_t>(1, static_cast<size_t>(0.004 * rate));
  const float fall = decay > 0 ? static_cast<float>(std::exp(-1.0 / (decay * rate))) : 1.f;
  const float glide =
      from > 0 && to > 0 && count > 0
          ? static_cast<float>(std::pow(to / from, 1.0 / static_cast<double>(count)))
          : 1.f;
  const float dullness = std::clamp(tone, 0.02f, 1.f);
  float increment = static_cast<float>(from / rate);
  float phase = 0;
  float level = volume;
  float dull = 0;
  float* out = mix.data() + first;
  for (size_t i = 0; i < end; ++i) {
    float value;
    if (wave == SynthWave::Noise) {
      // A one-pole low-pass: the lower the tone, the duller the noise.
      dull += dullness * (noise.Next() - dull);
      value = dull;
    } else {
      value = Wave(wave, phase);
      phase += increment;
      if (phase >= 1) phase -= 1;
      increment *= glide;
    }
    float shape = level;
    if (i < attackEnd) shape *= static_cast<float>(i) / static_cast<float>(attackEnd);
    if (count - i < closeSamples) {
      shape *= static_cast<float>(count - i) / static_cast<float>(closeSamples);
    }
    out[i] += value * shape;
    level *= fall;
  }
}

}  // namespace

std::optional<float> ClipSynth::NoteFrequency(std::string_view note) {
  static constexpr int SEMITONES[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G above C
  if (note.size() < 2 || note.size() > 3) return std::nullopt;
  const char letter = note[0];
  if (letter < 'A' || letter > 'G') return std::nullopt;
  int semitone = SEMITONES[letter - 'A'];
  size_t at = 1;
  if (note[at] == '#' || note[at] == 'b') semitone += note[at++] == '#' ? 1 : -1;
  if (at + 1 != note.size() || note[at] < '0' || note[at] > '8') return std::nullopt;
  const int octave = note[at] - '0';
  const int fromA4 = (octave - 4) * 12 + semitone - 9;
  return 440.f * std::pow(2.f, static_cast<float>(fromA4) / 12.f);
}

size_t ClipSynth::SampleCount(const EffectRecipe& recipe) const {
  return static_cast<size_t>(std::lround(recipe.seconds * sampleRate_));
}

size_t ClipSynth::SampleCount(const MusicRecipe& recipe) const {
  size_t steps = 0;
  for (const SynthTrack& track : recipe.tracks) steps = std::max(steps, track.steps.size());
  return steps * static_cast<size_t>(StepSamples(recipe));
}

float ClipSynth::LoudestBound(const EffectRecipe& recipe) {
  float sum = 0;
  for (const SynthLayer& layer : recipe.layers) sum += layer.volume;
  return sum;
}

float ClipSynth::LoudestBound(const MusicRecipe& recipe) {
  float sum = 0;
  for (const SynthTrack& track : recipe.tracks) sum += track.volume;
  return sum;
}

engine::AudioClipRef ClipSynth::Deferred(const EffectRecipe& recipe) const {
  return engine::AudioClip::CreateRendered(
      recipe.id, sampleRate_, SampleCount(recipe),
      [synth = *this, recipe] { return synth.Samples(recipe); });
}

engine::AudioClipRef ClipSynth::Deferred(const MusicRecipe& recipe) const {
  return engine::AudioClip::CreateRendered(
      recipe.id, sampleRate_, SampleCount(recipe),
      [synth = *this, recipe] { return synth.Samples(recipe); });
}

engine::AudioClipRef ClipSynth::Render(const EffectRecipe& recipe) const {
  return engine::AudioClip::Create(recipe.id, sampleRate_, Samples(recipe));
}

engine::AudioClipRef ClipSynth::Render(const MusicRecipe& recipe) const {
  return engine::AudioClip::Create(recipe.id, sampleRate_, Samples(recipe));
}

std::vector<int16_t> ClipSynth::Samples(const EffectRecipe& recipe) const {
  const size_t total = SampleCount(recipe);
  std::vector<float> mix(total, 0.f);
  for (size_t l = 0; l < recipe.layers.size(); ++l) {
    const SynthLayer& layer = recipe.layers[l];
    const auto first = static_cast<size_t>(std::lround(layer.start * sampleRate_));
    if (first >= total) continue;
    size_t count = total - first;
    if (layer.seconds > 0) {
      count = std::min(count, static_cast<size_t>(std::lround(layer.seconds * sampleRate_)));
    }
    NoiseSource noise(Hash(recipe.id, l));
    AddVoice(mix, sampleRate_, first, count, layer.wave, layer.from, layer.to, layer.volume,
             layer.attack, layer.decay, layer.tone, noise);
  }
  return Finish(mix);
}

int ClipSynth::StepSamples(const MusicRecipe& recipe) const {
  const double stepSeconds = 60.0 / (recipe.bpm * std::max(1, recipe.stepsPerBeat));
  return std::max(1, static_cast<int>(std::lround(stepSeconds * sampleRate_)));
}

std::vector<int16_t> ClipSynth::Samples(const MusicRecipe& recipe) const {
  const auto step = static_cast<size_t>(StepSamples(recipe));
  std::vector<float> mix(SampleCount(recipe), 0.f);
  for (size_t t = 0; t < recipe.tracks.size(); ++t) {
    const SynthTrack& track = recipe.tracks[t];
    NoiseSource noise(Hash(recipe.id, t));
    for (size_t s = 0; s < track.steps.size(); ++s) {
      const float frequency = track.steps[s];
      if (frequency <= 0) continue;  // a rest, or a step held from the note before
      // A note lasts its own step and every held step after it. On a noise track the pitch sets
      // the brightness: a low note thumps, a high one hisses.
      size_t held = 1;
      while (s + held < track.steps.size() && track.steps[s + held] == SynthTrack::HOLD) ++held;
      AddVoice(mix, sampleRate_, s * step, held * step, track.wave, frequency, frequency,
               track.volume, 0.005f, track.decay, frequency / 4000.f, noise);
    }
  }
  return Finish(mix);
}

std::vector<int16_t> ClipSynth::Finish(const std::vector<float>& mix) {
  // Layers may add up past full scale; such a clip is brought down rather than clipped.
  float peak = 0;
  for (float value : mix) peak = std::max(peak, std::abs(value));
  const float gain = peak > 0.95f ? 0.95f / peak : 1.f;
  const float scale = gain * 32767.f;
  std::vector<int16_t> samples(mix.size());
  for (size_t i = 0; i < mix.size(); ++i) samples[i] = ToSample(mix[i] * scale);
  return samples;
}

}  // namespace content
