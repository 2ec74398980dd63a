/*
 * Assembles the two audio entities of a scene from loaded content. Components are added in the
 * order in which they look for one another, and the clips and times are copied in afterwards.
 */
#include "content/audio_builders.h"

#include "audio/double_audio_source.h"
#include "audio/music_player.h"
#include "audio/sound_manager.h"
#include "content/game_content.h"
#include "engine/audio_source.h"
#include "engine/entity.h"
#include "engine/scene.h"

namespace content {

game::SoundManager& BuildSoundManager(engine::Scene& scene, const GameContent& content) {
  engine::Entity& entity = scene.CreateEntity("SoundManager");
  // Added before the manager, whose OnCreate looks for a source on its entity when sfxSource is
  // not set.
  auto& source = entity.AddComponent<engine::AudioSource>();
  auto& manager = entity.AddComponent<game::SoundManager>();
  const GameContent::SoundSet& sounds = content.Sounds();
  manager.sfxSource = &source;
  manager.swipeSounds = sounds.swipeSounds;
  manager.damagedSounds = sounds.damagedSounds;
  manager.collectSounds = sounds.collectSounds;
  manager.coinCollectSound = sounds.coinCollectSound;
  return manager;
}

game::MusicPlayer& BuildMusicPlayer(engine::Scene& scene, const GameContent& content,
                                    const std::vector<engine::AudioClipRef>& songs) {
  engine::Entity& entity = scene.CreateEntity("MusicPlayer");
  // Both sources must exist before DoubleAudioSource sets itself up, or it would add its own
  // without the looping set here.
  for (int i = 0; i < 2; ++i) entity.AddComponent<engine::AudioSource>().loop = true;
  entity.AddComponent<game::DoubleAudioSource>();
  auto& player = entity.AddComponent<game::MusicPlayer>();
  // Must be filled before the player's first frame, which draws the starting song and gives up on
  // an empty list.
  player.songs = songs;
  player.transitionTime = content.Sounds().transitionTime;
  return player;
}

}  // namespace content
