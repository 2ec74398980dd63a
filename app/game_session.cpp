#include "game_session.h"

#include <cstdio>
#include <filesystem>

#include "content/content_error.h"
#include "content/game_content.h"
#include "content/game_scenes.h"
#include "core/extension_methods.h"
#include "core/save_data.h"
#include "engine/random.h"
#include "engine/screen.h"
#include "platform/save_error.h"
#include "platform/sqlite_save_store.h"

namespace app {

GameSession::GameSession(std::unique_ptr<platform::SqliteSaveStore> store,
                         std::unique_ptr<content::GameContent> content)
    : store_(std::move(store)),
      content_(std::move(content)),
      runtime_(std::make_unique<engine::Runtime>()) {}

GameSession::~GameSession() {
  runtime_.reset();
}

namespace {

int SceneIndexOf(const std::string& name) {
  if (name == "boot") return content::BOOT_SCENE_INDEX;
  if (name == "island") return content::ISLAND_SCENE_INDEX;
  return content::RUN_SCENE_INDEX;
}

}  // namespace

std::unique_ptr<GameSession> GameSession::Start(const Options& options,
                                                const std::string& fallbackScene) {
  std::unique_ptr<platform::SqliteSaveStore> store;
  try {
    store = std::make_unique<platform::SqliteSaveStore>(
        options.saveDir ? std::filesystem::path(*options.saveDir)
                        : platform::SqliteSaveStore::DefaultFolder());
  } catch (const platform::SaveError& failure) {
    std::fprintf(stderr, "Your saved progress could not be opened, so the game stops here: %s\n",
                 failure.what());
    return nullptr;
  }
  if (store->RecoveryMessage()) std::printf("%s\n", store->RecoveryMessage()->c_str());

  std::unique_ptr<content::GameContent> gameContent;
  try {
    gameContent = content::GameContent::Load(content::GameContent::DefaultFolder());
  } catch (const content::ContentError& failure) {
    std::fprintf(stderr, "The game's content is broken, so the game cannot start: %s\n",
                 failure.what());
    return nullptr;
  }

  std::unique_ptr<GameSession> session(new GameSession(std::move(store), std::move(gameContent)));
  engine::Screen::Get().safeInsets = options.safeInsets;
  if (options.seed) {
    engine::Random::InitState(*options.seed);
    game::ExtensionMethods::SeedShuffle(*options.seed);
  }
  game::SaveData::UseStore(*session->store_);
  session->content_->Publish();

  content::GameStart start;
  start.saveRecoveryMessage = session->store_->RecoveryMessage();
  start.run.endless = options.endless;
  engine::Runtime& runtime = *session->runtime_;
  runtime.Scenes().SetBuildList(content::GameScenes(*session->content_, start));
  runtime.Scenes().LoadScene(SceneIndexOf(options.sceneGiven ? options.scene : fallbackScene));
  return session;
}

}  // namespace app
