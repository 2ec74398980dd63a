/*
 * Starts a game by opening the save store, loading the content and building a runtime, then hands
 * all three to Begin, which connects them and loads a scene. A reload runs Begin again on a new
 * runtime with the same stores and seed. Saves pass through the batching store to the resilient
 * one, which wraps the database or, when that cannot be opened, a store in memory.
 */
#include "game_session.h"

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "content/content_error.h"
#include "content/game_content.h"
#include "content/game_scenes.h"
#include "content_folder.h"
#include "core/extension_methods.h"
#include "core/save_data.h"
#include "core/save_notices.h"
#include "engine/random.h"
#include "engine/screen.h"
#include "platform/batching_save_store.h"
#include "platform/frame_save_batch.h"
#include "platform/memory_save_store.h"
#include "platform/resilient_save_store.h"
#include "platform/save_error.h"
#include "platform/sqlite_save_store.h"

namespace app {

GameSession::GameSession(std::unique_ptr<platform::ResilientSaveStore> store,
                         std::unique_ptr<content::GameContent> content)
    : store_(std::move(store)),
      batching_(std::make_unique<platform::BatchingSaveStore>(*store_)),
      content_(std::move(content)),
      runtime_(std::in_place) {}

GameSession::~GameSession() {
  // Ended by hand so that whatever its teardown saves has reached the store before the last write
  // below.
  runtime_.reset();
  // A last try for what a full disk held back, now that nothing else will be saved.
  store_->WriteHeldSaves();
}

platform::SqliteSaveStore* GameSession::SqliteStore() {
  // Null when the session runs on the memory store.
  return dynamic_cast<platform::SqliteSaveStore*>(&store_->Inner());
}

void GameSession::GoingAway() {
  store_->WriteHeldSaves();
  if (auto* sqlite = dynamic_cast<platform::SqliteSaveStore*>(&store_->Inner())) {
    try {
      // A failure here is printed and goes no further, so the game can still go to the background.
      sqlite->Checkpoint();
    } catch (const platform::SaveError& failure) {
      std::fprintf(stderr, "The saved progress could not be folded in: %s\n", failure.what());
    }
  }
}

namespace {

int SceneIndexOf(const std::string& name) {
  if (name == "boot") return content::BOOT_SCENE_INDEX;
  if (name == "island") return content::ISLAND_SCENE_INDEX;
  // Every other name, even an unknown one, means the run scene.
  return content::RUN_SCENE_INDEX;
}

// Short enough to type back after --seed.
uint64_t FreshSeed() {
  // One draw is an unsigned int, so on Linux at most ten digits.
  return std::random_device{}();
}

}  // namespace

std::unique_ptr<GameSession> GameSession::Start(const Options& options,
                                                const std::string& fallbackScene) {
  // Said to the player once the first screen is up; printed at once for whoever runs the game.
  std::vector<std::string> notices;
  std::unique_ptr<platform::SaveStore> opened;
  try {
    auto sqlite = std::make_unique<platform::SqliteSaveStore>(
        options.saveDir ? std::filesystem::path(*options.saveDir)
                        : platform::SqliteSaveStore::DefaultFolder());
    if (sqlite->RecoveryMessage()) notices.push_back(*sqlite->RecoveryMessage());
    opened = std::move(sqlite);
  } catch (const platform::SaveError& failure) {
    // The game is still worth playing; the player must only know that nothing will be kept.
    notices.push_back("Your progress cannot be saved on this device (" + failure.PlayerReason() +
                      "): this session will not be kept.");
    opened = std::make_unique<platform::MemorySaveStore>();
  }
  for (const std::string& notice : notices) std::printf("%s\n", notice.c_str());
  // Set before the store is moved into its wrapper, and on whichever of the two stores was opened.
  opened->onUnreadable = [](std::string_view key, std::string_view file) {
    game::SaveData::ReportReset(key, file);
  };
  auto store = std::make_unique<platform::ResilientSaveStore>(
      std::move(opened), [](const std::string& reason) {
        const std::string text = "Your progress could not be saved: " + reason + ".";
        std::printf("%s\n", text.c_str());
        game::SaveNotices::Report(text);
      });

  std::unique_ptr<content::GameContent> gameContent;
  try {
    gameContent = content::GameContent::Load(ContentFolder(options));
  } catch (const content::ContentError& failure) {
    std::fprintf(stderr, "The game's content is broken, so the game cannot start: %s\n",
                 failure.what());
    // The store opened above is released on this return; no runtime has been made yet.
    return nullptr;
  }

  // The constructor is private, so std::make_unique could not call it.
  std::unique_ptr<GameSession> session(new GameSession(std::move(store), std::move(gameContent)));
  // Remembered so that a reload reads the same folder without the options.
  session->contentFolder_ = ContentFolder(options);
  session->safeInsets_ = options.safeInsets;
  session->seed_ = options.seed ? *options.seed : FreshSeed();
  session->start_.run.endless = options.endless;
  // Moves the texts out, so the printing above has to come first.
  for (std::string& notice : notices) game::SaveNotices::Report(std::move(notice));
  session->firstScene_ = SceneIndexOf(options.sceneGiven ? options.scene : fallbackScene);
  session->Begin(session->firstScene_);
  return session;
}

// Runs once for each new runtime, from Start and from ReloadContent. The order matters: the seeds
// and the store are in place before the content is published, and the scene list is set before a
// scene is loaded from it.
void GameSession::Begin(int sceneIndex) {
  engine::Screen::Get().safeInsets = safeInsets_;
  // The same seed every time, so a reload starts the random draws over instead of carrying on.
  engine::Random::InitState(seed_);
  game::ExtensionMethods::SeedShuffle(seed_);
  game::SaveData::UseStore(*batching_);
  // The records a fresh game stores on publishing (the upgrade trees) land as one commit.
  batching_->BeginBatch();
  content_->Publish();
  batching_->EndBatch();
  // A new runtime has its own module, so it must be given the batching store again.
  runtime_->Module<platform::FrameSaveBatch>().Use(batching_.get());
  runtime_->Scenes().SetBuildList(content::GameScenes(*content_, start_));
  runtime_->Scenes().LoadScene(sceneIndex);
}

std::optional<std::string> GameSession::ReloadContent() {
  std::unique_ptr<content::GameContent> fresh;
  try {
    // Loaded beside the content in use, so a refusal returns with the running game untouched.
    fresh = content::GameContent::Load(contentFolder_);
  } catch (const content::ContentError& problems) {
    return problems.what();
  }
  // Read first, because the scenes go with the runtime. The player returns to this scene, not to
  // the one the session started in.
  const int scene = runtime_->Scenes().GetActiveScene().BuildIndex();
  // The scenes hold pointers into the old content, so they end with their runtime before it goes.
  runtime_.reset();
  // Frees the old content, which no scene points into any more.
  content_ = std::move(fresh);
  runtime_.emplace();
  Begin(scene);
  return std::nullopt;
}

}  // namespace app
