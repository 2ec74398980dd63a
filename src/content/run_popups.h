#pragma once

namespace content {

class GameContent;

// Builds the popups that end a run, and the rows they list, into the content: the won popup that
// offers to double its rewards, the lost popup with its continue buttons and countdown; both show
// the player's coins and artifacts as they change. Each leads on to its end screen, which shows
// the finished run and the player's level and stays until the player leaves it.
void AddRunPopups(GameContent& content);

}  // namespace content
