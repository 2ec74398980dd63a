#include "track/blocker.h"

#include "track/blocker_info.h"

namespace game {

const std::string& Blocker::GetIcon() const {
  static const std::string none;
  return info ? info->icon : none;
}

}  // namespace game
