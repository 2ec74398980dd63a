#pragma once

#include "engine/button.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/image.h"
#include "engine/object.h"
#include "engine/particle_effect.h"
#include "engine/text.h"
#include "progression/loot_chance.h"

namespace game {

class BoxOpener;

// One covered reward slot of the box-opening popup; uncovering it shows and grants its entry.
class BoxOpenerButton : public engine::Component {
 public:
  // Designer-set: the cover. The others are taken from the children when not set.
  engine::Ref<engine::Button> boxButton;
  engine::Ref<engine::Image> icon;  // the reward's icon under the cover
  engine::Ref<engine::Text> itemText;
  engine::Ref<engine::ParticleEffect> openParticles;

  engine::Ref<BoxOpener> openBoxDialog;  // the popup above it, found when enabled
  LootChance loot;
  bool opened = false;

  // A slot was uncovered: the slot and its entry.
  static inline engine::StaticEvent<BoxOpenerButton&, const LootChance&> OnBoxOpened;

  void OnEnable() override;
  void OnDisable() override;

  // Covers the slot again over the entry's icon.
  void Init(const LootChance& entry);
  // The cover's click: uncovers the slot unless it is open or the popup allows no more.
  void Open();

 private:
  void BoxOpenerButton_OnBoxOpened(BoxOpenerButton& slot, const LootChance& entry);
};

}  // namespace game
