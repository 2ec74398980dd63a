#pragma once

namespace engine {
class Scene;
}

namespace content {

class GameContent;

// The confirmation popup's component, which its layout carries.
void RegisterConfirmationParts(GameContent& content);
// The confirmation popup's template, from its layout; the popup manager opens it.
void AddConfirmationPopup(GameContent& content);

// The inventory, which lives for the whole game from the first scene that holds one; a later
// scene's copy gives way to it.
void BuildInventory(engine::Scene& scene, const GameContent& content);
// The level loader lives for the whole game from the first scene that holds one; every scene
// holds one, so a scene loaded first (a test, a run played at once) can still move on. Later
// copies give way to the first.
void BuildLevelLoader(engine::Scene& scene, const GameContent& content);
// The experience service, likewise for the whole game; its owed level-up popup opens on the island.
void BuildExperience(engine::Scene& scene, const GameContent& content);

}  // namespace content
