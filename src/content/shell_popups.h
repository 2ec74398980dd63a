#pragma once

namespace content {

class GameContent;

// Builds the popups every scene can open into the content: the settings popup with its two
// volume sliders (and, in a run, a way back to the island), and the tutorial popup that steps
// through the demonstration clips. Opened during a run, either holds play until it closes and
// hands back to the run's countdown.
void AddShellPopups(GameContent& content);

}  // namespace content
