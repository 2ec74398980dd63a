#pragma once

#include <gtest/gtest.h>

#include "core/save_data.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "platform/memory_save_store.h"

// A fresh device: a new runtime (so every static starts clean) and an empty in-memory store.
class SaveLayerTest : public testing::Test {
 protected:
  SaveLayerTest() { game::SaveData::UseStore(store); }

  bool LoggedError(std::string_view key, std::string_view file) const {
    for (const engine::LogLine& line : log.Lines()) {
      if (line.level == engine::LogLevel::Error && line.text.find(key) != std::string::npos &&
          line.text.find(file) != std::string::npos) {
        return true;
      }
    }
    return false;
  }

  engine::Runtime runtime;
  platform::MemorySaveStore store;
  engine::LogCapture log;
};
