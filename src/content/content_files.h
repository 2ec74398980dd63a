#pragma once

namespace content {

class GameContent;
class JsonNode;

// One reader per content file; each checks what the game relies on and fails with a
// ContentError that names the place, or notes the problem of one entry and reads on.
void LoadAudio(const JsonNode& file, GameContent& content);
void LoadItems(const JsonNode& file, GameContent& content);
void LoadPickups(const JsonNode& file, GameContent& content);
void LoadGoals(const JsonNode& file, GameContent& content);
void LoadCubeTemplates(const JsonNode& file, GameContent& content);
void LoadStyles(const JsonNode& file, GameContent& content);
void LoadDifficultyPresets(const JsonNode& file, GameContent& content);
void LoadUpgradeTrees(const JsonNode& file, GameContent& content);
void LoadShop(const JsonNode& file, GameContent& content);
void LoadLayouts(const JsonNode& file, GameContent& content);
void LoadInterface(const JsonNode& file, GameContent& content);
// After the items, trees and layouts it names.
void LoadPowerups(const JsonNode& file, GameContent& content);
void LoadTutorial(const JsonNode& file, GameContent& content);
// After the items, trees and layouts it names.
void LoadIsland(const JsonNode& file, GameContent& content);
// Once pickups.json is read: the pickup each item of items.json names is the one tied to it.
void CheckItemPickups(const JsonNode& file, GameContent& content);

}  // namespace content
