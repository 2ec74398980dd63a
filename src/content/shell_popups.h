#pragma once

namespace content {

class GameContent;

// Builds the popups every scene can open into the content: the settings popup with its two
// volume sliders, and the tutorial popup that steps through the demonstration clips.
void AddShellPopups(GameContent& content);

}  // namespace content
