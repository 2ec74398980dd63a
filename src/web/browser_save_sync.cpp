#include "web/browser_save_sync.h"

#include <string>

#include "engine/log.h"
#include "engine/runtime.h"
#include "platform/sqlite_save_store.h"
#include "ui/notification_handler.h"

// The page's half, in browser_storage.library.js.
extern "C" {
void quarterturn_storage_watch(double committed);
void quarterturn_storage_committed(double committed);
double quarterturn_storage_persisted();
// How many times the browser refused, and the latest refusal: the reason in the player's words,
// and with the browser's own words after it for the record. Each copies into `text` and returns
// the length it needs.
int quarterturn_storage_refusals();
int quarterturn_storage_reason(char* text, int size);
int quarterturn_storage_refusal(char* text, int size);
}

namespace web {
namespace {

using Copier = int (*)(char*, int);

std::string Copied(Copier copy) {
  std::string text(64, '\0');
  int length = copy(text.data(), static_cast<int>(text.size()) + 1);
  if (length > static_cast<int>(text.size())) {
    text.resize(length);
    length = copy(text.data(), length + 1);
  }
  text.resize(length);
  return text;
}

}  // namespace

BrowserSaveSync::~BrowserSaveSync() {
  if (store_) store_->onWritingCommit = nullptr;
}

void BrowserSaveSync::Keep(platform::SqliteSaveStore& store) {
  if (store_) store_->onWritingCommit = nullptr;
  store_ = &store;
  platform::SqliteSaveStore* kept = store_;
  store.onWritingCommit = [kept] {
    quarterturn_storage_committed(static_cast<double>(kept->WritingCommits()));
  };
  quarterturn_storage_watch(static_cast<double>(store.WritingCommits()));
}

BrowserSaves BrowserSaveSync::Record() const {
  BrowserSaves saves;
  if (!store_) return saves;
  saves.committed = store_->WritingCommits();
  saves.persisted = static_cast<uint64_t>(quarterturn_storage_persisted());
  if (quarterturn_storage_refusals() > 0) saves.refused = Copied(quarterturn_storage_refusal);
  return saves;
}

void BrowserSaveSync::OnFrameStage(engine::FrameStage stage) {
  if (stage != engine::FrameStage::Begin || told_ || !store_) return;
  if (quarterturn_storage_refusals() == 0) return;
  // Like the save notices, it waits for a screen that can show it and for the one up to go.
  game::NotificationHandler* notifications = game::NotificationHandler::Instance();
  if (!notifications || notifications->Notification()) return;
  told_ = true;
  const std::string reason = Copied(quarterturn_storage_reason);
  engine::Log::Warning("The browser does not keep the saves: " +
                       Copied(quarterturn_storage_refusal));
  notifications->ShowNotification(game::TypeNotification::ERROR, REFUSED_TITLE,
                                  "This browser is not keeping the game's saves (" + reason + ").");
}

void KeepSavesInBrowser(platform::SqliteSaveStore& store) {
  engine::Runtime::Current().Module<BrowserSaveSync>().Keep(store);
}

BrowserSaves SavesInBrowser() {
  if (!engine::Runtime::Exists()) return {};
  return engine::Runtime::Current().Module<BrowserSaveSync>().Record();
}

}  // namespace web
