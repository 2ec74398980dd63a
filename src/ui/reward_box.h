#pragma once

#include <string>

#include "engine/component.h"
#include "engine/image.h"
#include "engine/math/color.h"
#include "engine/object.h"
#include "engine/text.h"

namespace game {

class Item;
class Requirement;

// One picture-and-title box of an end screen.
class RewardBox : public engine::Component {
 public:
  // Designer-set.
  std::string titleTextFormat = "{0}";
  engine::Ref<engine::Text> titleText;
  engine::Color textColor = engine::Color::White();
  engine::Ref<engine::Image> image;

  // The goal's score and picture.
  void Init(const Requirement& requirement);
  // The amount and the item's picture.
  void Init(const Item& item, int amount);
  void Init(const std::string& title, const std::string& icon);
};

}  // namespace game
