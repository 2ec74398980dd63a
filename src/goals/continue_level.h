#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "goals/continue_type.h"
#include "platform/ads.h"

namespace game {

class Health;

// Continues a lost run from an end screen: for coins from a list of rising prices, or, once those
// are used up, for an interstitial ad. Lives on the end-screen template.
class ContinueLevel : public engine::Component {
 public:
  float invincibleTimer = 3;
  int restarts = 0;
  std::vector<int> restartCost;  // designer-set: the price of the first, second, ... coin continue
  engine::Ref<Health> health;    // found in the level when created

  void OnCreate() override;
  void OnDisable() override;

  // The price of the next coin continue; -1 when none is left.
  int NextCoinCost() const;
  void ContinueByCoins() { Continue(ContinueType::COIN); }
  void ContinueByAd() { Continue(ContinueType::AD); }
  // A coin continue the balance cannot cover is refused: nothing changes and the end screen stays.
  void Continue(ContinueType type);
  void AdComplete(platform::AdNetwork network, const platform::AdPlacement& placement);

 private:
  void Revive();
};

}  // namespace game
