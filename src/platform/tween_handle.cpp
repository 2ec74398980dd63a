/*
 * Answers whether a tween still runs, touching its service only while that lives.
 */
#include "platform/tween_handle.h"

#include "platform/tween.h"

namespace platform {

bool TweenHandle::IsRunning() const {
  return service_ && !serviceLife_.expired() && service_->IsRunning(slot_, generation_);
}

}  // namespace platform
