/*
 * Checks how an audio source, the shared Audio object and an audio output work together while time
 * moves only through Runtime::Step. Play, PlayOneShot and Stop on a source start and end voices;
 * Audio counts those still sounding and keeps a history of events, which the tests turn into short
 * lines. One test also sets an output that writes down the calls it gets, which include volume
 * changes. The clock, clamping of volumes, refused calls and clip lengths are covered as well.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "case_name.h"
#include "engine/audio.h"
#include "engine/audio_source.h"
#include "engine/log.h"
#include "engine/runtime.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// A clip of the given length at a low rate, so long clips stay small.
AudioClipRef Clip(const std::string& name, float seconds) {
  // A clip of 2 seconds holds 200 samples at this rate. Adding 0.5 before the cast rounds to the
  // nearest whole sample, so a product just below a whole number does not lose one.
  constexpr int rate = 100;
  return AudioClip::Create(name, rate,
                           std::vector<int16_t>(static_cast<size_t>(seconds * rate + 0.5f), 1000));
}

// Writes down every call the audio module makes, as "<call> <clip> <volume>".
class OutputJournal : public AudioOutput {
 public:
  // Keeps a reference, so the test can read the lines from its own vector after the output has
  // been handed over to Audio.
  explicit OutputJournal(std::vector<std::string>& journal) : journal_(journal) {}
  void Started(uint64_t, const AudioClipRef& clip, float volume, bool loop) override {
    journal_.push_back("start " + clip->Name() + " " + Number(volume) + (loop ? " loop" : ""));
  }
  void Stopped(uint64_t) override { journal_.push_back("stop"); }
  void VolumeChanged(uint64_t, float volume) override {
    journal_.push_back("volume " + Number(volume));
  }
  void OneShot(uint64_t, const AudioClipRef& clip, float volume, float scale) override {
    journal_.push_back("shot " + clip->Name() + " " + Number(volume) + "x" + Number(scale));
  }

 private:
  // Writes a volume as whole hundredths: 0.5 becomes "50", and the expected text does not depend
  // on how a float is printed.
  static std::string Number(float value) { return std::to_string(std::lround(value * 100)); }
  std::vector<std::string>& journal_;
};

class AudioSourceTest : public ::testing::Test {
 protected:
  // Steps the runtime through the given time in equal frames. The count is rounded, so 1.5 seconds
  // at 0.1 a frame make 15 steps even if the float quotient falls just below 15.
  void Seconds(float seconds, float frame = 0.1f) {
    for (int i = 0; i < static_cast<int>(seconds / frame + 0.5f); ++i) runtime.Step(frame);
  }
  // Turns the history, oldest first, into lines such as "play song". The event's kind is the index
  // into the names, so they must stay in the order of the enum's values. An event without a clip
  // gives the kind alone, as a stop does.
  std::vector<std::string> Played() const {
    std::vector<std::string> played;
    for (const AudioEvent& event : Audio::Get().History()) {
      const char* kinds[] = {"play", "shot", "stop"};
      played.push_back(std::string(kinds[static_cast<int>(event.kind)]) +
                       (event.clip ? " " + event.clip->Name() : ""));
    }
    return played;
  }

  // Declared first because the entity and its source are made from it: members are set up in this
  // order and destroyed in reverse.
  Runtime runtime;
  Entity& entity = runtime.CreateEntity("speaker");
  AudioSource& source = entity.AddComponent<AudioSource>();
};

struct ClockCase {
  const char* name;
  bool loop;
  float timeScale;
  float secondsPlayed;
  bool stillPlaying;
  // The position in the clip after the steps, or 0 once the voice has ended.
  float expectedTime;
};

class AudioClockTest : public AudioSourceTest, public ::testing::WithParamInterface<ClockCase> {};

// The clock is the device's: real seconds, whatever the game's time scale.
TEST_P(AudioClockTest, TheOwnVoiceRunsOnRealTimeAndEndsOrWrapsAtTheClipsLength) {
  const ClockCase& c = GetParam();
  runtime.time.timeScale = c.timeScale;
  source.clip = Clip("song", 2);
  source.loop = c.loop;
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  Seconds(c.secondsPlayed);
  EXPECT_EQ(source.IsPlaying(), c.stillPlaying);
  // A frame of 0.1 seconds has no exact float value, so the time is compared within a thousandth
  // of a second.
  EXPECT_NEAR(source.PlaybackTime(), c.expectedTime, 1e-3);
  // The own voice gives its clip only while it sounds; after its end the result is null.
  EXPECT_EQ(source.PlayingClip() != nullptr, c.stillPlaying);
}

// Each case plays a clip of 2 seconds. At a time scale of 0.25, 1.5 real seconds still bring the
// voice to 1.5 and not to 0.375. After 2.5 seconds the looping voice has wrapped to 2.5 - 2 = 0.5,
// while the one without a loop has ended and reads 0.
INSTANTIATE_TEST_SUITE_P(
    Clocks, AudioClockTest,
    ::testing::Values(ClockCase{"HalfWayAtNormalSpeed", false, 1, 1, true, 1},
                      ClockCase{"SlowMotionDoesNotStretchIt", false, 0.25f, 1.5f, true, 1.5f},
                      ClockCase{"AStoppedClockDoesNotStopIt", false, 0, 2.5f, false, 0},
                      ClockCase{"EndsAtItsLength", false, 1, 2, false, 0},
                      ClockCase{"ALoopWraps", true, 2, 2.5f, true, 0.5f}),
    game::CaseName());

TEST_F(AudioSourceTest, OneShotsOverlapTheOwnVoiceAndEachOtherUntilTheLastEnds) {
  source.clip = Clip("music", 1);
  source.Play();
  source.PlayOneShot(Clip("coin", 0.5f));
  source.PlayOneShot(Clip("hit", 1.5f), 0.5f);
  EXPECT_EQ(Audio::Get().SoundingVoiceCount(), 3);
  Seconds(1);
  // After 1 second the music and the coin are over. PlayingClip speaks of the own voice alone, so
  // it is null although IsPlaying still counts the hit, which lasts until 1.5 seconds.
  EXPECT_EQ(source.PlayingClip(), nullptr);
  EXPECT_TRUE(source.IsPlaying());  // the hit goes on
  Seconds(0.5f);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(Audio::Get().SoundingVoiceCount(), 0);
  // Voices that run out by themselves add no stop event to the history.
  EXPECT_THAT(Played(), ElementsAre("play music", "shot coin", "shot hit"));
  EXPECT_FLOAT_EQ(Audio::Get().History()[2].volume, 0.5f);
}

TEST_F(AudioSourceTest, PlayRestartsTheOwnVoiceAndStopEndsEverything) {
  source.clip = Clip("a", 3);
  source.Play();
  Seconds(1);
  source.clip = Clip("b", 3);
  source.Play();
  // The new voice starts at 0 although the old one had run for a second. Replacing it records no
  // stop: the history goes straight from "play a" to "play b".
  EXPECT_EQ(source.PlaybackTime(), 0);
  EXPECT_EQ(source.PlayingClip()->Name(), "b");
  EXPECT_EQ(Audio::Get().SoundingVoiceCount(), 1);  // one own voice, replaced
  source.PlayOneShot(Clip("c", 3));
  // Ends the own voice and the one-shot together and is recorded as a single event.
  source.Stop();
  source.Stop();  // a second stop has nothing to stop
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(Audio::Get().SoundingVoiceCount(), 0);
  EXPECT_THAT(Played(), ElementsAre("play a", "play b", "shot c", "stop"));
}

TEST_F(AudioSourceTest, TheOutputHearsStartsOneShotsVolumesAndStopsAlsoWhenTheSourceGoes) {
  std::vector<std::string> journal;
  Audio::Get().SetOutput(std::make_unique<OutputJournal>(journal));
  source.clip = Clip("song", 5);
  source.loop = true;
  source.SetVolume(0.5f);
  source.Play();
  // The source's volume and the scale of the shot reach the output separately, not multiplied,
  // hence "50x50".
  source.PlayOneShot(Clip("coin", 1), 0.5f);
  source.SetVolume(0.5f);  // unchanged: nothing to tell
  source.SetVolume(0.25f);
  // Switching the entity off ends the song and the coin with one "stop". Switching it on again
  // resumes nothing, so the next "start" comes from the Play call below.
  entity.SetActive(false);
  EXPECT_FALSE(source.IsPlaying());
  entity.SetActive(true);
  source.Play();
  runtime.Destroy(entity);
  // A destroyed entity goes at the end of the frame, so the last "stop" is written only by this
  // step.
  runtime.Step(0.1f);
  EXPECT_THAT(journal, ElementsAre("volume 50", "start song 50 loop", "shot coin 50x50",
                                   "volume 25", "stop", "start song 25 loop", "stop"));
  EXPECT_EQ(Audio::Get().SoundingVoiceCount(), 0);
}

struct VolumeCase {
  const char* name;
  float asked;
  float kept;
};

class AudioVolumeTest : public AudioSourceTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(AudioVolumeTest, VolumeStaysWithinZeroToOne) {
  source.SetVolume(GetParam().asked);
  EXPECT_EQ(source.Volume(), GetParam().kept);
}

// A NaN fails every ordered comparison, so a clamp made of comparisons alone could pass it on;
// here it must become 0. The results can be compared exactly, as 0.3 comes back unchanged and the
// others are exactly 0 or 1.
INSTANTIATE_TEST_SUITE_P(
    Volumes, AudioVolumeTest,
    ::testing::Values(VolumeCase{"Within", 0.3f, 0.3f}, VolumeCase{"Above", 1.5f, 1},
                      VolumeCase{"Below", -0.2f, 0},
                      VolumeCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(), 0}),
    game::CaseName());

TEST_F(AudioSourceTest, ASwitchedOffSourceOrAMissingClipPlaysNothing) {
  LogCapture log;
  source.Play();  // no clip
  source.PlayOneShot(nullptr);
  source.SetEnabled(false);
  source.clip = Clip("a", 1);
  source.Play();
  source.PlayOneShot(source.clip);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(Played().empty());
  // Counts the two calls made after the source was switched off. The two calls without a clip came
  // while it was enabled and log no such message.
  EXPECT_EQ(log.Count("disabled audio source of 'speaker'"), 2);
}

TEST_F(AudioSourceTest, TheHistoryKeepsTheLatestEventsOldestFirst) {
  auto clip = Clip("tick", 0.1f);
  // Ten shots more than the history holds, and the stop after them makes eleven: the oldest eleven
  // events are dropped, which leaves one-shots at the front and the stop at the back.
  for (size_t i = 0; i < Audio::HISTORY_SIZE + 10; ++i) source.PlayOneShot(clip, 1);
  source.Stop();
  std::vector<AudioEvent> history = Audio::Get().History();
  ASSERT_EQ(history.size(), Audio::HISTORY_SIZE);
  EXPECT_EQ(history.back().kind, AudioEvent::Kind::Stop);
  EXPECT_EQ(history.front().kind, AudioEvent::Kind::OneShot);
  EXPECT_EQ(history.back().source, source.Id());
  Audio::Get().ClearHistory();
  EXPECT_TRUE(Audio::Get().History().empty());
}

TEST(AudioClipTest, LengthComesFromTheSamplesAndTheirRate) {
  // 11025 samples at 22050 a second last half a second.
  EXPECT_FLOAT_EQ(AudioClip("a", 22050, std::vector<int16_t>(11025)).Length(), 0.5f);
  EXPECT_FLOAT_EQ(AudioClip("empty", 22050, {}).Length(), 0);
}

}  // namespace
}  // namespace engine
