#pragma once

#include <string>

#include "engine/component.h"
#include "engine/image.h"
#include "engine/object.h"
#include "engine/text.h"

namespace game {

// One row of a reward list: the picture and how many.
class RewardAmountUI : public engine::Component {
 public:
  // Designer-set.
  engine::Ref<engine::Text> amountText;
  engine::Ref<engine::Image> image;

  void Init(int amount, const std::string& icon);
};

}  // namespace game
