#pragma once

#include <cstdint>
#include <memory>

namespace platform {

class TweenService;

// Observes one tween: reads as running from its start until it reaches its end (already false
// inside its completion callback) or is dropped with its target. Empty handles never run. A handle
// may outlive its tween and its runtime.
class TweenHandle {
 public:
  TweenHandle() = default;

  bool IsRunning() const;
  explicit operator bool() const { return IsRunning(); }
  void Reset() { *this = TweenHandle(); }

 private:
  friend class TweenService;
  TweenHandle(const TweenService& service, std::weak_ptr<const bool> serviceLife, uint32_t slot,
              uint32_t generation)
      : service_(&service),
        serviceLife_(std::move(serviceLife)),
        slot_(slot),
        generation_(generation) {}

  const TweenService* service_ = nullptr;  // read only while serviceLife_ has not expired
  std::weak_ptr<const bool> serviceLife_;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace platform
