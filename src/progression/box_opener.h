#pragma once

#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/text.h"
#include "progression/loot_chance.h"

namespace game {

class Box;
class BoxOpenerButton;

// The box-opening popup: shuffles a box's table onto its covered slots, grants each uncovered
// slot's reward, and uses the box up (and lets the popup close) once the allowed slots are open.
class BoxOpener : public engine::Component {
 public:
  // Designer-set.
  engine::Ref<engine::Text> leftToOpenText;  // its designed text is the format, {0} the count
  engine::Ref<engine::Button> closeButton;
  std::vector<engine::Ref<BoxOpenerButton>> boxButtons;  // the slots

  Box* box = nullptr;
  int opened = 0;
  std::vector<LootChance> loot;  // the shuffled table
  std::string leftToOpenTextTemplate;

  // A box was used up: all its allowed slots were uncovered.
  static inline engine::StaticEvent<Box&> OnBoxOpened;

  void OnEnable() override;
  void OnDisable() override;

  // Shuffles the box's table onto the slots; the table must hold an entry per slot.
  void Init(Box& openedBox);
  void Init() {}
  Box* GetBox() const { return box; }
  // Fewer slots uncovered than the box allows.
  bool CanOpen() const;

 private:
  void UpdateText();
  void BoxOpenerButton_OnBoxOpened(BoxOpenerButton& slot, const LootChance& entry);
};

}  // namespace game
