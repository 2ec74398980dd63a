/*
 * Checks how SoundManager picks, spaces and mixes its effects, and which manager stays in charge
 * when several are made. The fixture builds one manager with its own source; the tests call it,
 * step the runtime where time matters, and read the outcome from the audio history and the
 * source's volume. Settings go through the rig's in-memory store, so a volume set in a test
 * reaches managers that exist already and those made afterwards.
 */
#include "audio/sound_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "audio_rig.h"
#include "case_name.h"
#include "engine/entity.h"
#include "engine/random.h"
#include "engine/scene.h"

namespace game {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SoundManagerTest : public AudioRig {
 protected:
  // Also builds the later managers of the last test, so those are wired exactly like the fixture's
  // own.
  static SoundManager& Manager(engine::Entity& holder) {
    auto& effects = holder.AddComponent<engine::AudioSource>();
    auto& made = holder.AddComponent<SoundManager>();
    made.sfxSource = &effects;
    return made;
  }

  // These three must stay in this order, as each initialiser uses the one before. The rig's
  // constructor has already put the empty store in use, so this manager starts from a fresh
  // device's settings.
  engine::Entity& entity = runtime.CreateEntity("Sound");
  SoundManager& manager = Manager(entity);
  engine::AudioSource& source = *manager.sfxSource;
};

// The two function pointers name a clip list and the call that draws from it, so one test body
// covers swipes and damage alike.
struct ChoiceCase {
  const char* name;
  std::vector<engine::AudioClipRef>& (*list)(SoundManager&);
  void (*play)(SoundManager&);
  int clipCount;
};

class RandomChoiceTest : public SoundManagerTest,
                         public ::testing::WithParamInterface<ChoiceCase> {};

// Every clip played goes to the end of its list, so the next draw, which never takes the last
// place, cannot repeat it.
TEST_P(RandomChoiceTest, PlaysAClipOtherThanTheLastOneAndMovesItToTheEnd) {
  const ChoiceCase& c = GetParam();
  std::vector<engine::AudioClipRef>& clips = c.list(manager);
  const std::string names = "ABC";
  for (int i = 0; i < c.clipCount; ++i) clips.push_back(Clip(names.substr(i, 1)));
  for (uint64_t seed = 1; seed <= 5; ++seed) {
    engine::Random::InitState(seed);
    // PlayedOn reads the whole history, so without clearing it the count of 20 would include the
    // calls of earlier seeds.
    engine::Audio::Get().ClearHistory();
    // The list is not refilled between seeds: its order carries over, so the clip standing last
    // has to be noted afresh each time.
    const std::vector<engine::AudioClipRef> before = clips;
    for (int call = 0; call < 20; ++call) c.play(manager);
    const std::vector<std::string> played = PlayedOn(source);
    // An empty list has to leave the loop body here, since the checks below read played[0] and
    // clips.back().
    if (c.clipCount == 0) {
      EXPECT_THAT(played, IsEmpty());
      continue;
    }
    ASSERT_EQ(played.size(), 20u);
    // The first draw never takes the clip that stood last.
    if (c.clipCount > 1) {
      EXPECT_NE(played[0], before.back()->Name());
    }
    // With A, B, C the first draw is A or B; if it is B, then B stands last and the second draw is
    // A or C.
    for (size_t i = 1; i < played.size() && c.clipCount > 1; ++i) {
      EXPECT_NE(played[i], played[i - 1]) << "seed " << seed << ", call " << i;
    }
    if (c.clipCount == 1) {
      EXPECT_THAT(played, Each(std::string("A")));
    }
    // The unchanged size shows that the clip was moved to the end rather than added there a second
    // time.
    EXPECT_EQ(clips.back()->Name(), played.back());
    EXPECT_EQ(clips.size(), before.size());
  }
}

std::vector<engine::AudioClipRef>& Swipes(SoundManager& m) {
  return m.swipeSounds;
}
std::vector<engine::AudioClipRef>& Damages(SoundManager& m) {
  return m.damagedSounds;
}
void Swipe(SoundManager& m) {
  m.Swipe();
}
void Damage(SoundManager& m) {
  m.PlayDamaged();
}

INSTANTIATE_TEST_SUITE_P(Lists, RandomChoiceTest,
                         ::testing::Values(ChoiceCase{"SwipeOfThree", Swipes, Swipe, 3},
                                           ChoiceCase{"SwipeOfOne", Swipes, Swipe, 1},
                                           ChoiceCase{"SwipeOfNone", Swipes, Swipe, 0},
                                           ChoiceCase{"DamageOfTwo", Damages, Damage, 2},
                                           ChoiceCase{"DamageOfNone", Damages, Damage, 0}),
                         CaseName());

TEST_F(SoundManagerTest, GoalPickupsPlayOneSoundPerHalfSecondOfGameTime) {
  manager.collectSounds = {Clip("A"), Clip("B"), Clip("C")};
  for (int i = 0; i < 5; ++i) {
    manager.PlayCollected();
    runtime.Step(0.06f);  // five pickups within 0.3 seconds
  }
  ASSERT_EQ(PlayedOn(source).size(), 1u);
  const std::string first = PlayedOn(source)[0];
  EXPECT_EQ(manager.collectSounds.back()->Name(), first);

  // Slow motion stretches the pause: half a second of game time is a whole second here.
  runtime.time.timeScale = 0.5f;
  // Two frames at half speed add 0.1 to the 0.3 game seconds already gone. At 0.4 the pause still
  // holds, though about half a second of real time has passed.
  Seconds(0.2f);
  manager.PlayCollected();
  EXPECT_EQ(PlayedOn(source).size(), 1u);
  // Three more frames add 0.15, which makes 0.55 game seconds and ends the pause.
  Seconds(0.3f);
  manager.PlayCollected();
  ASSERT_EQ(PlayedOn(source).size(), 2u);
  EXPECT_NE(PlayedOn(source)[1], first);
  EXPECT_TRUE(manager.co_PlayCollected.IsRunning());
}

TEST_F(SoundManagerTest, EffectsOverlapAsOneShotsAtTheStoredEffectsVolume) {
  // The fixture's manager was made on a fresh device: full volume, and the record is stored.
  EXPECT_EQ(source.Volume(), 1);
  EXPECT_EQ(SettingSaveData::GetSettings(), (SettingsData{1, 1}));

  SettingSaveData::SetSettings({0.3f, 1});
  EXPECT_FLOAT_EQ(source.Volume(), 0.3f);
  manager.coinCollectSound = Clip("coin");
  manager.CoinCollected();
  manager.CoinCollected();
  manager.PlaySound(Clip("shatter"));
  manager.PlaySound(nullptr);
  EXPECT_THAT(PlayedOn(source), ElementsAre("coin", "coin", "shatter"));
  // No frame is stepped between the calls, so all three clips are still sounding; the null clip
  // added neither an event nor a voice.
  EXPECT_EQ(engine::Audio::Get().SoundingVoiceCount(), 3);
  EXPECT_FLOAT_EQ(engine::Audio::Get().History().back().volume, 0.3f);

  // A manager that is switched off no longer follows the settings.
  manager.SetEnabled(false);
  SettingSaveData::SetSettings({0.8f, 1});
  EXPECT_FLOAT_EQ(source.Volume(), 0.3f);
}

TEST_F(SoundManagerTest, AManagerMadeLaterTakesTheStoredVolumeAndACopyGivesWay) {
  SettingSaveData::SetSettings({0.4f, 0.9f});
  // The next scene brings a manager of its own, as a second copy beside the fixture's.
  runtime.Scenes().SetBuildList(
      {{"Next", [](engine::Scene& scene) { Manager(scene.CreateEntity("SoundCopy")); }}});
  runtime.Scenes().LoadScene(0);
  runtime.Step(0.1f);
  runtime.Step(0.1f);
  EXPECT_EQ(SoundManager::Instance(), &manager);
  EXPECT_EQ(runtime.FindComponents<SoundManager>().size(), 1u);
  EXPECT_FLOAT_EQ(source.Volume(), 0.4f);

  // With the first one gone, a new one stands in, at the stored volume.
  runtime.Destroy(entity);
  // The first manager has to be gone before the next is made, or the new one would give way as
  // SoundCopy did.
  runtime.Step(0.1f);
  engine::Entity& later = runtime.CreateEntity("Later");
  SoundManager& second = Manager(later);
  EXPECT_EQ(SoundManager::Instance(), &second);
  // No frame has run since this manager was made, so it cannot rely on a later update to pick up
  // the stored volume.
  EXPECT_FLOAT_EQ(second.sfxSource->Volume(), 0.4f);
  EXPECT_EQ(later.GetScene().Name(), runtime.Scenes().KeptScene().Name());
}

}  // namespace
}  // namespace game
