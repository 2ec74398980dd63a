#pragma once

#include <vector>

#include "engine/audio_clip.h"

namespace engine {
class Scene;
}

namespace game {
class MusicPlayer;
class SoundManager;
}  // namespace game

namespace content {

class GameContent;

// Every scene holds a sound manager, so a scene loaded first (a test, a run played at once) has
// one; later copies give way to the first, which lives for the whole game.
game::SoundManager& BuildSoundManager(engine::Scene& scene, const GameContent& content);
// The scene's music: its player over two looping sources, so a song fading out goes on sounding.
game::MusicPlayer& BuildMusicPlayer(engine::Scene& scene, const GameContent& content,
                                    const std::vector<engine::AudioClipRef>& songs);

}  // namespace content
