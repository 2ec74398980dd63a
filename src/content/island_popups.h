#pragma once

namespace content {

class GameContent;

// Builds the island's popups into the content, each from its layout: the dice popup, the
// box-opening popup with its covered slots, the altar popup with a row per upgrade path, and the
// reward popup that shows what a world box or a level-up granted.
void AddIslandPopups(GameContent& content);

}  // namespace content
