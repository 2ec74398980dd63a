#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>

#include "engine/errors.h"
#include "engine/log.h"
#include "platform/memory_save_store.h"
#include "platform/sqlite_save_store.h"
#include "temp_folder.h"

namespace {

using nlohmann::json;
using platform::MemorySaveStore;
using platform::SqliteSaveStore;

template <class Store>
struct StoreFactory;

template <>
struct StoreFactory<MemorySaveStore> {
  std::unique_ptr<MemorySaveStore> Make() { return std::make_unique<MemorySaveStore>(); }
};

template <>
struct StoreFactory<SqliteSaveStore> {
  TempFolder folder;
  std::unique_ptr<SqliteSaveStore> Make() {
    return std::make_unique<SqliteSaveStore>(folder.Path());
  }
};

// Every store the game can run on keeps the same promises.
template <class Store>
class SaveStoreTest : public testing::Test {
 protected:
  StoreFactory<Store> factory;
  std::unique_ptr<Store> owned = factory.Make();
};

using Stores = testing::Types<MemorySaveStore, SqliteSaveStore>;
TYPED_TEST_SUITE(SaveStoreTest, Stores);

TYPED_TEST(SaveStoreTest, FileAndKeyExistOnceSavedEvenAsNone) {
  auto& store = *this->owned;
  EXPECT_FALSE(store.FileExists("world_state"));
  EXPECT_FALSE(store.KeyExists("player_data", "world_state"));
  EXPECT_TRUE(store.Load("player_data", "world_state").is_null());

  store.Save("player_data", nullptr, "world_state");

  EXPECT_TRUE(store.FileExists("world_state"));
  EXPECT_TRUE(store.KeyExists("player_data", "world_state"));
  EXPECT_TRUE(store.Load("player_data", "world_state").is_null());
  EXPECT_FALSE(store.KeyExists("player_pos", "world_state"));
}

TYPED_TEST(SaveStoreTest, FilesAreSeparateNameSpaces) {
  auto& store = *this->owned;
  store.Save("k", 1, "world_state");
  store.Save("k", 2, "world_state2");

  EXPECT_EQ(store.Load("k", "world_state"), 1);
  EXPECT_EQ(store.Load("k", "world_state2"), 2);
  EXPECT_FALSE(store.FileExists("world"));
  EXPECT_FALSE(store.KeyExists("k", "settings"));
}

TYPED_TEST(SaveStoreTest, LoadGivesACopyTheCallerMayChange) {
  auto& store = *this->owned;
  store.Save("k", json{{"a", 1}}, "f");
  json loaded = store.Load("k", "f");
  loaded["a"] = 99;
  EXPECT_EQ(store.Load("k", "f"), (json{{"a", 1}}));
}

// A save replaces the value, except that fields only a newer version knows survive.
TYPED_TEST(SaveStoreTest, SaveReplacesAndKeepsUnknownFields) {
  struct Case {
    const char* name;
    json stored, saved, expected;
  };
  const Case cases[] = {
      {"plain replace", {{"a", 1}}, {{"a", 2}}, {{"a", 2}}},
      {"extra field kept", {{"a", 1}, {"extra", true}}, {{"a", 2}}, {{"a", 2}, {"extra", true}}},
      {"nested extra kept",
       {{"n", {{"x", 1}, {"keep", 2}}}},
       {{"n", {{"x", 3}}}},
       {{"n", {{"x", 3}, {"keep", 2}}}}},
      {"cleared optional wins", {{"n", {{"x", 1}}}}, {{"n", nullptr}}, {{"n", nullptr}}},
      {"none replaces an object", {{"a", 1}}, nullptr, nullptr},
      {"array replaces an object", {{"a", 1}}, json::array({1, 2}), json::array({1, 2})},
      {"object replaces a number", 5, {{"a", 1}}, {{"a", 1}}},
      {"object replaces none", nullptr, {{"a", 1}}, {{"a", 1}}},
  };
  auto& store = *this->owned;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store.Save(c.name, c.stored, "f");
    store.Save(c.name, c.saved, "f");
    EXPECT_EQ(store.Load(c.name, "f"), c.expected);
    EXPECT_TRUE(store.KeyExists(c.name, "f"));
  }
}

bool IsUtcTime(const std::string& text) {
  return std::regex_match(text, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)"));
}

TYPED_TEST(SaveStoreTest, BytesThatAreNotJsonReadAsNoneAndAreKeptBeforeOverwrite) {
  auto& store = *this->owned;
  store.SaveRawForTesting("player_data", "{\"currentXP\": 3,", "world_state");
  engine::LogCapture log;

  EXPECT_TRUE(store.Load("player_data", "world_state").is_null());
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
  EXPECT_NE(log.Lines()[0].text.find("player_data"), std::string::npos);
  EXPECT_NE(log.Lines()[0].text.find("world_state"), std::string::npos);
  EXPECT_TRUE(store.QuarantinedValues().empty());

  store.Save("player_data", json{{"currentXP", 0}}, "world_state");

  EXPECT_EQ(store.Load("player_data", "world_state"), (json{{"currentXP", 0}}));
  auto kept = store.QuarantinedValues();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].file, "world_state");
  EXPECT_EQ(kept[0].key, "player_data");
  EXPECT_EQ(kept[0].raw, "{\"currentXP\": 3,");
  EXPECT_TRUE(IsUtcTime(kept[0].quarantinedAt)) << kept[0].quarantinedAt;
  EXPECT_FALSE(kept[0].reason.empty());
}

TYPED_TEST(SaveStoreTest, QuarantineKeepsEachDistinctStoredValueOnce) {
  auto& store = *this->owned;
  store.Quarantine("missing", "f", "never saved");
  store.Save("k", json{{"v", 1}}, "f");
  store.Quarantine("k", "f", "does not decode");
  store.Quarantine("k", "f", "does not decode");
  store.Save("k", json{{"v", 2}}, "f");
  store.Quarantine("k", "f", "does not decode");

  auto kept = store.QuarantinedValues();
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].raw, R"({"v":1})");
  EXPECT_EQ(kept[0].reason, "does not decode");
  EXPECT_EQ(kept[1].raw, R"({"v":2})");
  EXPECT_EQ(store.Load("k", "f"), (json{{"v", 2}})) << "quarantine copies, it does not remove";
}

TYPED_TEST(SaveStoreTest, RefusesFileNamesThatAreNotPlain) {
  auto& store = *this->owned;
  const std::string bad[] = {"", ".", "..", "a/b", "/abs", "a\\b", std::string("a\0b", 3)};
  for (const std::string& file : bad) {
    SCOPED_TRACE(file);
    EXPECT_THROW(store.FileExists(file), engine::ArgumentError);
    EXPECT_THROW(store.KeyExists("k", file), engine::ArgumentError);
    EXPECT_THROW(store.Load("k", file), engine::ArgumentError);
    EXPECT_THROW(store.Save("k", 1, file), engine::ArgumentError);
    EXPECT_THROW(store.Quarantine("k", file, "why"), engine::ArgumentError);
  }
  EXPECT_NO_THROW(store.Save("k", 1, "a.b"));
  EXPECT_NO_THROW(store.Save("k", 1, "..."));
}

}  // namespace
