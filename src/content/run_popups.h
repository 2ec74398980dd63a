#pragma once

namespace content {

class GameContent;

// Builds the popups that end a run, and the rows they list, into the content: the won popup that
// offers to double its rewards, the lost popup with its continue buttons and countdown; both show
// the player's coins and artifacts as they change.
void AddRunPopups(GameContent& content);

}  // namespace content
