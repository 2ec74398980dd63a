#pragma once

namespace content {

class GameContent;

// The popups every scene can open, from their layouts: the settings popup with its two volume
// sliders (and, in a run, a way back to the island), and the tutorial popup that steps through
// the demonstration clips. Opened during a run, either holds play until it closes and hands back
// to the run's countdown (PlayHold).
void AddShellPopups(GameContent& content);

}  // namespace content
