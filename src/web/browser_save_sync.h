#pragma once

#include <cstdint>
#include <string>

#include "engine/runtime_module.h"

namespace engine {
class Runtime;
}
namespace platform {
class SqliteSaveStore;
}

namespace web {

// What the page record tells of the saves: commits made, commits known to be in the browser's
// IndexedDB, and why the browser refuses to keep them ("" while it keeps them).
struct BrowserSaves {
  uint64_t committed = 0;
  uint64_t persisted = 0;
  std::string refused;
};

// Keeps the saves in the browser: the database lives under /saves, which the page's pre-js mounts
// on IndexedDB and loads before main, and after each commit that wrote the page copies /saves back
// to IndexedDB (browser_storage.library.js; one copy at a time, the next one as soon as commits
// came meanwhile, and one more when the page is hidden or left). The store's answer to the game
// stays synchronous; a browser that refuses storage is told to the player once, in the game, when
// a screen with notifications is up and free, and the game plays on.
class BrowserSaveSync final : public engine::RuntimeModule {
 public:
  static constexpr const char* REFUSED_TITLE = "Progress not kept";

  explicit BrowserSaveSync(engine::Runtime&) {}
  ~BrowserSaveSync() override;

  // From now on, every commit of the store that wrote is copied to IndexedDB; so are the commits
  // made before the call. The store must outlive the runtime.
  void Keep(platform::SqliteSaveStore& store);
  BrowserSaves Record() const;
  void OnFrameStage(engine::FrameStage stage) override;

 private:
  platform::SqliteSaveStore* store_ = nullptr;
  bool told_ = false;
};

// The driver's one call once the session has started: the current runtime's BrowserSaveSync keeps
// the store.
void KeepSavesInBrowser(platform::SqliteSaveStore& store);
// For the page record's `saves`.
BrowserSaves SavesInBrowser();

}  // namespace web
