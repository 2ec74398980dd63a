#include "content/game_content.h"

#include "content/content_error.h"
#include "content/content_files.h"
#include "content/json_node.h"
#include "core/data_asset_registry.h"

namespace content {

std::filesystem::path GameContent::DefaultFolder() {
  return QUARTERTURN_CONTENT_DIR;
}

std::unique_ptr<GameContent> GameContent::Load(const std::filesystem::path& folder) {
  auto content = std::make_unique<GameContent>();
  auto read = [&](const char* name) { return LoadJsonFile((folder / name).string(), name); };
  // Order matters: recipes name cube templates, and styles name nothing else.
  LoadCubeTemplates(read("cubes.json"), *content);
  LoadStyles(read("styles.json"), *content);
  LoadDifficultyPresets(read("difficulties.json"), *content);
  return content;
}

const engine::EntityTemplate* GameContent::FindTemplate(std::string_view id) const {
  auto it = templates_.find(id);
  return it == templates_.end() ? nullptr : it->second.get();
}

const engine::EntityTemplate& GameContent::AddTemplate(std::string id,
                                                       std::function<void(engine::Entity&)> build,
                                                       bool carriesCube) {
  auto made =
      std::make_unique<engine::EntityTemplate>(engine::EntityTemplate{id, std::move(build)});
  const engine::EntityTemplate& kept = *made;
  if (carriesCube) cubeCarriers_.insert(&kept);
  templates_[std::move(id)] = std::move(made);
  return kept;
}

void GameContent::Register(game::DataAsset& asset, const JsonNode& where) {
  if (!assets_.emplace(asset.id, &asset).second) {
    where.Fail("the id \"" + asset.id + "\" is already used by another asset");
  }
}

void GameContent::Publish() const {
  for (const auto& [id, asset] : assets_) game::DataAssetRegistry::Register(*asset);
}

}  // namespace content
