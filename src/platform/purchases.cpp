/*
 * Binds the purchase interface to the simulated store, so that callers of Get() need only the
 * interface.
 */
#include "platform/purchases.h"

#include "platform/simulated_purchases.h"

namespace platform {

Purchases& Purchases::Get() {
  return SimulatedPurchases::Get();
}

}  // namespace platform
