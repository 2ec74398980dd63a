/*
 * Fills a box's label and picture: two overloads turn their source into a title and an icon, and
 * the third writes these to whichever widgets are set.
 */
#include "ui/reward_box.h"

#include <fmt/format.h>

#include "goals/requirement.h"
#include "progression/item.h"

namespace game {

void RewardBox::Init(const Requirement& requirement) {
  // Shortest form that reads back the same: 10.5 stays 10.5, 20 shows as 20.
  Init(fmt::format("{}", requirement.GetScoreReward()), requirement.GetIcon());
}

void RewardBox::Init(const Item& item, int amount) {
  Init(std::to_string(amount), item.GetIcon());
}

void RewardBox::Init(const std::string& title, const std::string& icon) {
  if (engine::Text* label = titleText.Get()) {
    // The format is known only at run time, so a malformed one throws here instead of failing to
    // compile.
    label->text = fmt::format(fmt::runtime(titleTextFormat), title);
    label->color = textColor;
  }
  if (engine::Image* picture = image.Get()) picture->sprite = icon;
}

}  // namespace game
