#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/audio_clip.h"
#include "engine/log.h"
#include "frontend/mixer_output.h"

namespace frontend {
namespace {

// A clip long enough to be still sounding while a test looks.
engine::AudioClipRef Tone(const char* name) {
  std::vector<int16_t> samples(22050 * 2);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((i % 100) * 300);
  return engine::AudioClip::Create(name, 22050, std::move(samples));
}

// The dummy driver is a device that plays into nothing at the pace of a real one.
class MixerOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    output = MixerOutput::Open();
    ASSERT_TRUE(output) << "the dummy audio driver did not open";
  }
  std::unique_ptr<MixerOutput> output;
};

TEST_F(MixerOutputTest, ASourcesVoiceAndOneShotsPlayAtItsVolumeAndStopTogether) {
  const engine::AudioClipRef music = Tone("music"), coin = Tone("coin");
  output->Started(1, music, 0.5f, true);
  output->OneShot(1, coin, 0.5f, 0.5f);
  output->Started(2, music, 1, false);
  EXPECT_EQ(output->SoundingChannels(1), 2);
  EXPECT_EQ(output->OwnVoiceVolume(1), 64);

  // Starting again replaces the source's own voice; its one-shot goes on.
  output->Started(1, coin, 0.5f, false);
  EXPECT_EQ(output->SoundingChannels(1), 2);
  output->VolumeChanged(1, 0.25f);
  EXPECT_EQ(output->OwnVoiceVolume(1), 32);

  output->Stopped(1);
  EXPECT_EQ(output->SoundingChannels(1), 0);
  EXPECT_EQ(output->SoundingChannels(2), 1);
  EXPECT_EQ(output->OwnVoiceVolume(2), 128);
}

TEST_F(MixerOutputTest, PreparedClipsPlayWithoutConvertingWhenTheyFirstPlay) {
  const engine::AudioClipRef music = Tone("music"), coin = Tone("coin"), late = Tone("late");
  output->Prepare({music, coin});
  output->WaitPrepared();
  output->Started(1, music, 1, true);
  output->OneShot(1, coin, 1, 1);
  EXPECT_EQ(output->SoundingChannels(1), 2);
  EXPECT_EQ(output->ConvertedOnPlay(), 0u);

  // A clip left out is converted when it first plays, and only then.
  output->OneShot(2, late, 1, 1);
  output->OneShot(2, late, 1, 1);
  EXPECT_EQ(output->SoundingChannels(2), 2);
  EXPECT_EQ(output->ConvertedOnPlay(), 1u);
}

TEST_F(MixerOutputTest, AClipPlayedBeforeItsTurnIsConvertedOnceAndClosingStopsThePreparing) {
  std::vector<engine::AudioClipRef> clips;
  for (int i = 0; i < 40; ++i) clips.push_back(Tone("loop"));
  output->Prepare(clips);
  // Whichever thread comes to the last clip first converts it; it plays either way.
  output->Started(1, clips.back(), 1, true);
  EXPECT_EQ(output->SoundingChannels(1), 1);
  EXPECT_LE(output->ConvertedOnPlay(), 1u);
  output.reset();
}

TEST(MixerOutputWithoutDeviceTest, OpensNothingAndSaysTheGamePlaysOnSilent) {
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  engine::LogCapture log;
  EXPECT_FALSE(MixerOutput::Open());
  EXPECT_EQ(log.Count("the game plays on silent"), 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
}  // namespace frontend
