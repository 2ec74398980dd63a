/*
 * Answers contact with an entity tagged Player by playing the coin clip on the source found on the
 * first frame; without a source, contacts are ignored.
 */
#include "audio/sound_fx_player.h"

#include "engine/collider.h"
#include "engine/entity.h"

namespace game {

void SoundFXPlayer::OnFirstFrame() {
  source_ = GetComponent<engine::AudioSource>();
}

void SoundFXPlayer::OnContactEnter(engine::Collider& other) {
  if (other.GetEntity().tag != "Player" || !source_) return;
  source_->clip = coin;
  source_->Play();
}

}  // namespace game
