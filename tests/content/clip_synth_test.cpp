#include "content/clip_synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace content {
namespace {

TEST(ClipSynthTest, ToSampleRoundsAsTheLibraryDoesWithinOneStep) {
  // Halves, their neighbours, both signs, and full scale, where a fault would wrap around.
  const float values[] = {0.f,      0.49f,    0.5f,      0.51f,     -0.5f,   -0.51f,
                          1.5f,     -1.5f,    2.5f,      -2.5f,     100.25f, -100.75f,
                          16383.5f, 32766.5f, 32767.f,   -32767.f,  0.4999f, -0.4999f,
                          1e-7f,    -1e-7f,   12345.49f, -12345.51f};
  for (float value : values) {
    const long expected = std::lround(value);
    const int got = ClipSynth::ToSample(value);
    EXPECT_LE(std::abs(got - expected), 1) << value;
    // Only a value a hair from a half may land on the other side of it.
    if (std::abs(std::abs(value - std::trunc(value)) - 0.5f) > 1e-3f) {
      EXPECT_EQ(got, expected) << value;
    }
  }
  // A sweep of a whole range, as the mixer's values come.
  for (int i = -40000; i <= 40000; ++i) {
    const float value = static_cast<float>(i) * 0.8191f;
    EXPECT_LE(std::abs(ClipSynth::ToSample(value) - std::lround(value)), 1) << value;
  }
}

EffectRecipe Effect() {
  EffectRecipe recipe;
  recipe.id = "chime";
  recipe.seconds = 0.37f;
  SynthLayer tone;
  tone.from = 660;
  tone.to = 990;
  tone.decay = 0.1f;
  SynthLayer hiss;
  hiss.wave = SynthWave::Noise;
  hiss.start = 0.05f;
  hiss.seconds = 0.2f;
  hiss.tone = 0.3f;
  recipe.layers = {tone, hiss};
  return recipe;
}

MusicRecipe Loop() {
  MusicRecipe recipe;
  recipe.id = "tune";
  recipe.bpm = 133;
  recipe.stepsPerBeat = 3;
  SynthTrack lead;
  lead.steps = {440, SynthTrack::HOLD, SynthTrack::REST, 550, 660, SynthTrack::HOLD, 0, 330};
  SynthTrack drums;
  drums.wave = SynthWave::Noise;
  drums.steps = {80, 0, 4000, 0, 80, 0, 4000, 4000};
  recipe.tracks = {lead, drums};
  return recipe;
}

// A deferred clip is known by its length before it is rendered, and renders what Render does.
template <class Recipe>
void ExpectDeferredIsRendered(const Recipe& recipe) {
  const ClipSynth synth(22050);
  const engine::AudioClipRef deferred = synth.Deferred(recipe);
  const engine::AudioClipRef rendered = synth.Render(recipe);
  EXPECT_EQ(deferred->Name(), recipe.id);
  EXPECT_EQ(deferred->SampleRate(), 22050);
  EXPECT_FLOAT_EQ(deferred->Length(), rendered->Length());
  EXPECT_EQ(deferred->Samples().size(), synth.SampleCount(recipe));
  EXPECT_EQ(deferred->Samples(), rendered->Samples());
}

TEST(ClipSynthTest, DeferredClipsRenderWhatRenderDoes) {
  ExpectDeferredIsRendered(Effect());
  ExpectDeferredIsRendered(Loop());
}

TEST(ClipSynthTest, LoudestBoundHoldsForEveryRenderedSample) {
  const ClipSynth synth(22050);
  const EffectRecipe effect = Effect();
  const MusicRecipe loop = Loop();
  for (const auto& [clip, bound] :
       {std::pair{synth.Render(effect), ClipSynth::LoudestBound(effect)},
        std::pair{synth.Render(loop), ClipSynth::LoudestBound(loop)}}) {
    for (int16_t sample : clip->Samples()) {
      ASSERT_LE(std::abs(int{sample}), bound * 32767.f + 1) << clip->Name();
    }
  }
}

}  // namespace
}  // namespace content
