#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "command_line.h"
#include "engine/runtime.h"

namespace content {
class GameContent;
}
namespace platform {
class ResilientSaveStore;
}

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
  // The seed of every random draw: --seed, else drawn from the system's entropy, so each game
  // differs and any can be replayed.
  uint64_t Seed() const { return seed_; }
  // The game goes to the background, where it may be killed unseen: whatever is held back is
  // written and the store's log folded into its file.
  void GoingAway();

 private:
  GameSession(std::unique_ptr<platform::ResilientSaveStore> store,
              std::unique_ptr<content::GameContent> content);

  std::unique_ptr<platform::ResilientSaveStore> store_;
  std::unique_ptr<content::GameContent> content_;
  // Made after the store and the content are, since a new runtime starts from an empty device.
  std::unique_ptr<engine::Runtime> runtime_;
  uint64_t seed_ = 0;
};

}  // namespace app
