#pragma once

namespace engine {
class Scene;
}

namespace content {

class GameContent;

// The confirmation popup's template, from its layout; the popup manager opens it.
void AddConfirmationPopup(GameContent& content);

// The inventory, which lives for the whole game from the first scene that holds one; a later
// scene's copy gives way to it.
void BuildInventory(engine::Scene& scene, const GameContent& content);

}  // namespace content
