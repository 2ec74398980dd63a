#pragma once

namespace content {

class GameContent;

// Hands the island its popups, each a template of its layout with the components and actions the
// layout declares: the dice popup, the box-opening popup with its covered slots, the altar popup
// with a row per upgrade path, and the reward popup that shows what a world box or a level-up
// granted. Fails when a box holds fewer rewards than the box-opening popup has slots.
void AddIslandPopups(GameContent& content);

}  // namespace content
