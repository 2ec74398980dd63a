#include "audio/music_player.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "audio/double_audio_source.h"
#include "audio_rig.h"
#include "engine/entity.h"
#include "engine/log.h"
#include "engine/random.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A seed whose first draw below the bound is the wanted index.
uint64_t SeedDrawing(int index, int bound) {
  for (uint64_t seed = 1;; ++seed) {
    engine::Random::InitState(seed);
    if (engine::Random::Range(0, bound) == index) return seed;
  }
}

class MusicPlayerTest : public AudioRig {
 protected:
  // The player with two looping sources, as the scenes build it.
  MusicPlayer& Player(std::vector<engine::AudioClipRef> songs) {
    for (int i = 0; i < 2; ++i) entity.AddComponent<engine::AudioSource>().loop = true;
    entity.AddComponent<DoubleAudioSource>();
    auto& player = entity.AddComponent<MusicPlayer>();
    player.songs = std::move(songs);
    return player;
  }
  DoubleAudioSource& Double() { return *entity.GetComponent<DoubleAudioSource>(); }
  engine::AudioSource& Source(int which) {
    return which == 0 ? *Double()._source0 : *Double()._source1;
  }

  // What each Play on a music source started, as "<song>@<game second>".
  std::vector<std::string> Starts() const {
    std::vector<std::string> starts;
    for (const engine::AudioEvent& event : engine::Audio::Get().History()) {
      if (event.kind == engine::AudioEvent::Kind::Play) {
        starts.push_back(event.clip->Name() + "@" + std::to_string(std::lround(event.time)));
      }
    }
    return starts;
  }

  engine::Entity& entity = runtime.CreateEntity("Music");
};

TEST_F(MusicPlayerTest, AThreeSongPlaylistFromIndexTwoGoesRoundCrossFadingOnEachSongsLength) {
  engine::Random::InitState(SeedDrawing(2, 3));
  MusicPlayer& player = Player({Clip("song0", 8), Clip("song1", 10), Clip("song2", 12)});
  runtime.Step(0.1f);                     // the first frame starts the playlist
  EXPECT_EQ(player.currentSongIndex, 0);  // song 2 is playing; song 0 is next

  // Halfway through the fade-in, and at its end.
  Seconds(2.5f);
  EXPECT_NEAR(Source(1).Volume(), 0.5f, 0.03f);
  Seconds(2.5f);
  EXPECT_EQ(Source(1).Volume(), 1);

  // Song 2 has had its 12 seconds: song 0 comes in on the other source as song 2 goes out.
  Seconds(7 + 2.5f);
  EXPECT_NEAR(Source(0).Volume(), 0.5f, 0.03f);
  EXPECT_NEAR(Source(1).Volume(), 0.5f, 0.03f);
  EXPECT_TRUE(Source(1).IsPlaying());  // the old song is not stopped, only faded out
  Seconds(2.5f);
  EXPECT_EQ(Source(0).Volume(), 1);
  EXPECT_EQ(Source(1).Volume(), 0);

  Seconds(13.1f);  // to just past thirty seconds
  EXPECT_THAT(Starts(), ElementsAre("song2@0", "song0@12", "song1@20", "song2@30"));
  EXPECT_TRUE(Double().isPlaying());
}

TEST_F(MusicPlayerTest, ANewMusicVolumeDuringACrossFadeIsHeardAtOnceAndTheFadesCarryOn) {
  MusicPlayer& player = Player({Clip("a", 8), Clip("b", 8)});
  runtime.Step(0.1f);
  Seconds(8);  // the second song has been fading in for a little under a second
  Seconds(1.9f);
  const bool newIsSource0 = Double().cur_is_source0;
  engine::AudioSource& incoming = Source(newIsSource0 ? 0 : 1);
  engine::AudioSource& outgoing = Source(newIsSource0 ? 1 : 0);
  ASSERT_GT(outgoing.Volume(), 0.5f);
  ASSERT_LT(incoming.Volume(), 0.5f);

  SettingSaveData::SetSettings({1, 0.4f});
  EXPECT_FLOAT_EQ(player.maxVolume, 0.4f);
  EXPECT_FLOAT_EQ(incoming.Volume(), 0.4f);
  EXPECT_FLOAT_EQ(outgoing.Volume(), 0.4f);

  // The song going out falls from there to silence in the time its fade had left; the one
  // coming in stays at the new volume rather than climbing back to the old one.
  Seconds(1.5f);
  EXPECT_NEAR(outgoing.Volume(), 0.2f, 0.03f);
  EXPECT_FLOAT_EQ(incoming.Volume(), 0.4f);
  Seconds(1.6f);
  EXPECT_EQ(outgoing.Volume(), 0);
  EXPECT_FLOAT_EQ(incoming.Volume(), 0.4f);

  // Between fades, a change moves the song heard and leaves the faded one silent.
  SettingSaveData::SetSettings({1, 0.7f});
  EXPECT_FLOAT_EQ(incoming.Volume(), 0.7f);
  EXPECT_EQ(outgoing.Volume(), 0);
}

TEST_F(MusicPlayerTest, SongsFadeInToTheStoredMusicVolume) {
  SettingSaveData::SetSettings({1, 0.6f});
  MusicPlayer& player = Player({Clip("only", 20)});
  EXPECT_FLOAT_EQ(player.maxVolume, 0.6f);
  runtime.Step(0.1f);
  Seconds(6);
  EXPECT_FLOAT_EQ(Source(1).Volume(), 0.6f);
  EXPECT_EQ(Source(0).IsPlaying(), false);
}

TEST_F(MusicPlayerTest, NoMusicWhenSwitchedOffOrWithNoSongs) {
  engine::LogCapture log;
  MusicPlayer& player = Player({});
  engine::Entity& quiet = runtime.CreateEntity("Quiet");
  auto& silentPlayer = quiet.AddComponent<MusicPlayer>();
  silentPlayer.songs = {Clip("a", 5)};
  silentPlayer.playBackgroundMusic = false;
  Seconds(1);
  EXPECT_THAT(Starts(), IsEmpty());
  EXPECT_EQ(log.Count("has no songs to play"), 1);
  EXPECT_EQ(MusicPlayer::Instance(), &player);
}

TEST_F(MusicPlayerTest, APlaylistThatIsStoppedEndsAfterItsCurrentSong) {
  MusicPlayer& player = Player({Clip("a", 3), Clip("b", 3)});
  runtime.Step(0.1f);
  player.isPlaying = false;
  Seconds(10);
  EXPECT_EQ(Starts().size(), 1u);
  EXPECT_EQ(player.RunningTaskCount(), 0);
}

class DoubleAudioSourceTest : public AudioRig {
 protected:
  engine::Entity& entity = runtime.CreateEntity("Double");
  DoubleAudioSource& fader = entity.AddComponent<DoubleAudioSource>();
};

TEST_F(DoubleAudioSourceTest, MissingSourcesAreAddedAndMadeAgainOnTheNextFrame) {
  std::vector<engine::AudioSource*> sources;
  entity.GetComponents(sources);
  ASSERT_EQ(sources.size(), 2u);
  EXPECT_EQ(fader._source0, sources[0]);
  EXPECT_EQ(fader._source1, sources[1]);
  EXPECT_FALSE(fader.isPlaying());

  fader.CrossFade(Clip("a", 10), 1, 2);
  EXPECT_TRUE(fader.isPlaying());
  runtime.Destroy(*fader._source0);
  runtime.Step(0.1f);
  EXPECT_FALSE(fader.isPlaying());  // one source is missing, though the other still plays
  runtime.Step(0.1f);
  EXPECT_TRUE(fader._source0);
  EXPECT_EQ(entity.ComponentCount(), 3);
  EXPECT_TRUE(fader.isPlaying());
}

TEST_F(DoubleAudioSourceTest, ADelayedCrossFadeWaitsGameTimeAndAZeroFadeIsImmediate) {
  runtime.time.timeScale = 0.5f;
  fader.CrossFade(Clip("a", 10), 0.8f, 0, 1);
  Seconds(1.9f);
  EXPECT_FALSE(fader.isPlaying());
  Seconds(0.2f);
  EXPECT_TRUE(fader._source1->IsPlaying());
  EXPECT_FLOAT_EQ(fader._source1->Volume(), 0.8f);
  EXPECT_FALSE(fader.cur_is_source0);
}

}  // namespace
}  // namespace game
