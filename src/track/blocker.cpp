/*
 * Answers icon and shatter-sound requests from the obstacle's record, doing without when none is
 * set.
 */
#include "track/blocker.h"

#include "audio/sound_manager.h"
#include "track/blocker_info.h"

namespace game {

const std::string& Blocker::GetIcon() const {
  // Static because the returned reference must outlive the call.
  static const std::string none;
  return info ? info->icon : none;
}

void Blocker::PlayDestroy() const {
  if (info && info->onDestroy && SoundManager::Instance()) {
    SoundManager::Instance()->PlaySound(info->onDestroy);
  }
}

}  // namespace game
