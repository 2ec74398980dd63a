#pragma once

#include "platform/save_store.h"

namespace platform {

// Scopes a group of saves: they commit together at Commit(), and are abandoned when the scope is
// left without it, as when an exception passes through.
class SaveGroup {
 public:
  explicit SaveGroup(SaveStore& store) : store_(store) { store_.BeginGroup(); }
  ~SaveGroup() {
    if (!done_) store_.AbandonGroup();
  }
  SaveGroup(const SaveGroup&) = delete;
  SaveGroup& operator=(const SaveGroup&) = delete;

  // Throws SaveError when the group could not be committed; it is rolled back then.
  void Commit() {
    done_ = true;
    store_.EndGroup();
  }

 private:
  SaveStore& store_;  // outlives the scope by construction
  bool done_ = false;
};

}  // namespace platform
