#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "command_line.h"
#include "content/game_scenes.h"
#include "engine/runtime.h"

namespace content {
class GameContent;
}
namespace platform {
class BatchingSaveStore;
class ResilientSaveStore;
class SqliteSaveStore;
}  // namespace platform

namespace app {

// The game as both drivers start it: the saved progress, the content, the runtime with the game's
// scenes, and the first scene loading. The store and the content outlive the runtime, whose
// teardown still reaches them.
class GameSession {
 public:
  // Prints why and returns none when the content cannot be opened. Saved progress that cannot be
  // opened is said and played without: the session keeps nothing. The first
  // scene is the one --scene names, or fallbackScene when none was named.
  static std::unique_ptr<GameSession> Start(const Options& options,
                                            const std::string& fallbackScene);
  ~GameSession();

  engine::Runtime& Runtime() { return *runtime_; }
  const content::GameContent& Content() const { return *content_; }
  // The seed of every random draw: --seed, else drawn from the system's entropy, so each game
  // differs and any can be replayed.
  uint64_t Seed() const { return seed_; }
  // The build index of the scene the session was started in.
  int FirstScene() const { return firstScene_; }
  // The database the progress is kept in; none when it could not be opened and the session keeps
  // nothing.
  platform::SqliteSaveStore* SqliteStore();
  // The game goes to the background, where it may be killed unseen: whatever is held back is
  // written and the store's log folded into its file.
  void GoingAway();
  // Reads the content again from its folder and starts the current scene afresh on it, with the
  // save as it stands. Content with problems is refused and the game goes on with what it had:
  // the problems come back, one per line. On success Runtime() is a new one.
  std::optional<std::string> ReloadContent();

 private:
  GameSession(std::unique_ptr<platform::ResilientSaveStore> store,
              std::unique_ptr<content::GameContent> content);
  // What a new runtime needs before its first scene: the seed, the store, the published content.
  void Begin(int sceneIndex);

  std::unique_ptr<platform::ResilientSaveStore> store_;
  // What the game saves through: each frame's saves commit together.
  std::unique_ptr<platform::BatchingSaveStore> batching_;
  std::unique_ptr<content::GameContent> content_;
  // Made after the store and the content are, since a new runtime starts from an empty device.
  // A reload makes its new runtime in the same place, so whoever holds Runtime() holds the new one.
  std::optional<engine::Runtime> runtime_;
  uint64_t seed_ = 0;
  int firstScene_ = 0;
  std::filesystem::path contentFolder_;
  engine::SafeInsets safeInsets_;
  content::GameStart start_;
};

}  // namespace app
