/*
 * Binds the service interface to its simulated implementation for all callers.
 */
#include "platform/ads.h"

#include "platform/simulated_ads.h"

namespace platform {

Ads& Ads::Get() {
  return SimulatedAds::Get();
}

}  // namespace platform
