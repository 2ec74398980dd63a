/*
 * Runs one set of promises against several SaveStore implementations through typed test suites. A
 * StoreFactory specialization builds each store along with whatever it needs, and the fixtures own
 * both. The first suite covers values: merging, names, limits and the quarantine for unreadable
 * data. The second covers groups, which must land whole at the outermost commit or vanish, and
 * adds the resilient store to the list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>

#include "engine/errors.h"
#include "engine/log.h"
#include "platform/memory_save_store.h"
#include "platform/resilient_save_store.h"
#include "platform/save_group.h"
#include "platform/sqlite_save_store.h"
#include "platform/stored_value.h"
#include "support/logged_errors.h"
#include "temp_folder.h"

namespace {

using nlohmann::json;
using platform::MemorySaveStore;
using platform::ResilientSaveStore;
using platform::SaveError;
using platform::SaveGroup;
using platform::SaveStore;
using platform::SqliteSaveStore;
using platform::StoredValue;

// Left undefined on purpose of the type lists: a store listed without its own specialization fails
// to compile.
template <class Store>
struct StoreFactory;

template <>
struct StoreFactory<MemorySaveStore> {
  std::unique_ptr<MemorySaveStore> Make() { return std::make_unique<MemorySaveStore>(); }
};

template <>
struct StoreFactory<SqliteSaveStore> {
  // Belongs to the factory so that the folder outlives the store that works in it.
  TempFolder folder;
  std::unique_ptr<SqliteSaveStore> Make() {
    return std::make_unique<SqliteSaveStore>(folder.Path());
  }
};

template <>
struct StoreFactory<ResilientSaveStore> {
  std::unique_ptr<ResilientSaveStore> Make() {
    // Wraps a healthy memory store and passes no report callback, since these tests make no save
    // fail for lack of storage.
    return std::make_unique<ResilientSaveStore>(std::make_unique<MemorySaveStore>(), nullptr);
  }
};

// Every store the game can run on keeps the same promises.
template <class Store>
class SaveStoreTest : public testing::Test {
 protected:
  // Must stay before `owned`: it is needed to build the store, and members are destroyed in
  // reverse order, so the store goes before its folder.
  StoreFactory<Store> factory;
  std::unique_ptr<Store> owned = factory.Make();
};

using Stores = testing::Types<MemorySaveStore, SqliteSaveStore>;
TYPED_TEST_SUITE(SaveStoreTest, Stores);

TYPED_TEST(SaveStoreTest, FileAndKeyExistOnceSavedEvenAsNone) {
  auto& store = *this->owned;
  EXPECT_FALSE(store.FileExists("world_state"));
  EXPECT_FALSE(store.KeyExists("player_data", "world_state"));
  // A missing key and a stored null both load as null; only KeyExists tells them apart.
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
  // "world" is a prefix of both saved names, so a store that matched names loosely would fail
  // here.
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
    // In the JSON library a braced list of pairs that start with a string becomes an object, which
    // is why the array cases call json::array.
    json stored, saved, expected;
  };
  // Merging goes down into nested objects: saving {"n": {"x": 3}} over {"n": {"x": 1, "keep": 2}}
  // changes x and keeps keep. A field present in the new value wins even when it is null, and if
  // either side is not an object the new value replaces the old one whole.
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
    // The case name serves as the key, so no case merges with the value left by another.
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
  testing_support::ExpectErrors expectErrors;  // the unreadable value
  auto& store = *this->owned;
  // Goes in as raw text because Save takes only JSON values; this text breaks off before its
  // closing brace.
  store.SaveRawForTesting("player_data", "{\"currentXP\": 3,", "world_state");
  engine::LogCapture log;

  EXPECT_TRUE(store.Load("player_data", "world_state").is_null());
  EXPECT_TRUE(store.Load("player_data", "world_state").is_null());
  // Each read logs the problem again, but the value is put aside only once.
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
  EXPECT_NE(log.Lines()[0].text.find("player_data"), std::string::npos);
  EXPECT_NE(log.Lines()[0].text.find("world_state"), std::string::npos);
  EXPECT_EQ(store.QuarantinedValues().size(), 1u) << "kept aside at the first read";

  store.Save("player_data", json{{"currentXP", 0}}, "world_state");

  EXPECT_EQ(store.Load("player_data", "world_state"), (json{{"currentXP", 0}}));
  auto kept = store.QuarantinedValues();
  // Overwriting the bad value must neither lose the copy made at the first read nor add a second.
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].file, "world_state");
  EXPECT_EQ(kept[0].key, "player_data");
  EXPECT_EQ(kept[0].raw, "{\"currentXP\": 3,");
  EXPECT_TRUE(IsUtcTime(kept[0].quarantinedAt)) << kept[0].quarantinedAt;
  EXPECT_FALSE(kept[0].reason.empty());
}

TYPED_TEST(SaveStoreTest, QuarantineKeepsEachDistinctStoredValueOnce) {
  auto& store = *this->owned;
  // Nothing is stored under this key, so there is nothing to keep and the call leaves no entry.
  store.Quarantine("missing", "f", "never saved");
  store.Save("k", json{{"v", 1}}, "f");
  store.Quarantine("k", "f", "does not decode");
  store.Quarantine("k", "f", "does not decode");
  store.Save("k", json{{"v", 2}}, "f");
  // The stored value has changed since the last call, so this one counts as new. Five calls to
  // save or quarantine "k" thus leave two entries, in the order they were made.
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
  // The explicit length keeps the NUL in the last name; without it the string would end at "a" and
  // be a valid name.
  const std::string bad[] = {"", ".", "..", "a/b", "/abs", "a\\b", std::string("a\0b", 3)};
  for (const std::string& file : bad) {
    SCOPED_TRACE(file);
    EXPECT_THROW(store.FileExists(file), engine::ArgumentError);
    EXPECT_THROW(store.KeyExists("k", file), engine::ArgumentError);
    EXPECT_THROW(store.Load("k", file), engine::ArgumentError);
    EXPECT_THROW(store.Save("k", 1, file), engine::ArgumentError);
    EXPECT_THROW(store.Quarantine("k", file, "why"), engine::ArgumentError);
  }
  // Dots are refused only when the whole name is "." or ".."; inside a longer name they are
  // ordinary characters.
  EXPECT_NO_THROW(store.Save("k", 1, "a.b"));
  EXPECT_NO_THROW(store.Save("k", 1, "..."));
}

// Values a damaged or hostile file could hold: beyond the limits they read as none, are kept
// aside with the reason, and a save over them works.
TYPED_TEST(SaveStoreTest, HostileStoredValuesReadAsNoneAndAreQuarantined) {
  testing_support::ExpectErrors expectErrors;  // the hostile values
  struct Case {
    const char* name;
    std::string raw;
    bool readable;
  };
  const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  // The cases sit right at the limits: MAX_DEPTH brackets pass and one more fails. The large
  // string is MAX_BYTES characters plus two quotes, so two bytes over. In the string case the
  // escaped quote must not end the string, or the brace after it would be taken for structure.
  const Case cases[] = {
      {"nested 50000 deep", nested(50000), false},
      {"nested one past the limit", nested(StoredValue::MAX_DEPTH + 1), false},
      {"nested at the limit", nested(StoredValue::MAX_DEPTH), true},
      {"brackets inside strings do not nest", "[\"" + std::string(500, '[') + "\\\"{\"]", true},
      {"larger than 1 MiB", "\"" + std::string(StoredValue::MAX_BYTES, 'x') + "\"", false},
      {"not JSON", "{\"a\":", false},
  };
  auto& store = *this->owned;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store.SaveRawForTesting(c.name, c.raw, "f");
    engine::LogCapture log;
    const json loaded = store.Load(c.name, "f");
    EXPECT_EQ(loaded.is_null(), !c.readable);
    const auto kept = store.QuarantinedValues();
    // The quarantine grows over the loop, so only its last entry can belong to the current case.
    const bool quarantined = !kept.empty() && kept.back().key == c.name;
    EXPECT_EQ(quarantined, !c.readable);
    if (quarantined) {
      EXPECT_EQ(kept.back().raw, c.raw);
      EXPECT_FALSE(kept.back().reason.empty());
    }
    store.Save(c.name, json{{"fresh", true}}, "f");
    EXPECT_EQ(store.Load(c.name, "f"), (json{{"fresh", true}}));
  }
}

// A value that would read back as none is refused at save, so a save never silently loses it.
TYPED_TEST(SaveStoreTest, ValuesBeyondTheLimitsAreRefusedAndTheStoredOneKept) {
  json deep = json::array();
  // Starts from an empty array, already one level deep, so MAX_DEPTH wraps give MAX_DEPTH + 1
  // levels, one too many.
  for (int i = 0; i < StoredValue::MAX_DEPTH; ++i) deep = json::array({deep});
  // The long string is exactly MAX_BYTES before encoding; its two quotes take it over. The last
  // value is not valid UTF-8 and cannot be encoded.
  const json values[] = {deep, std::string(StoredValue::MAX_BYTES, 'x'), std::string("\xff\xfe")};
  auto& store = *this->owned;
  store.Save("k", 1, "f");
  for (const json& value : values) {
    try {
      store.Save("k", value, "f");
      ADD_FAILURE() << "saved a value that cannot be read back";
    } catch (const SaveError& failure) {
      // The same value would fail every time, so a caller must not queue it for another try.
      EXPECT_FALSE(failure.Retryable());
    }
    EXPECT_EQ(store.Load("k", "f"), 1);
  }
}

// Any store the game runs on lands a group whole or not at all.
template <class Store>
class SaveGroupTest : public testing::Test {
 protected:
  StoreFactory<Store> factory;
  std::unique_ptr<Store> owned = factory.Make();
};

using GroupStores = testing::Types<MemorySaveStore, SqliteSaveStore, ResilientSaveStore>;
TYPED_TEST_SUITE(SaveGroupTest, GroupStores);

TYPED_TEST(SaveGroupTest, AGroupLandsOnlyWhenTheOutermostLevelCommits) {
  SaveStore& store = *this->owned;
  store.Save("a", 0, "f");
  {
    SaveGroup outer(store);
    store.Save("a", 1, "f");
    {
      SaveGroup inner(store);
      store.Save("b", 2, "g");
      // Closes only the inner level. The saves stay undoable until the outer commit.
      inner.Commit();
    }
    EXPECT_EQ(store.Load("a", "f"), 1) << "a group sees its own saves";
    EXPECT_TRUE(store.KeyExists("b", "g"));
    EXPECT_TRUE(store.FileExists("g"));
    outer.Commit();
  }
  EXPECT_EQ(store.Load("a", "f"), 1);
  EXPECT_EQ(store.Load("b", "g"), 2);
}

TYPED_TEST(SaveGroupTest, AnExceptionLeavingTheScopeUndoesTheWholeGroup) {
  SaveStore& store = *this->owned;
  store.Save("a", 0, "f");
  // A type of its own, so the catch below takes only this throw, and a SaveError from the store
  // would still fail the test.
  struct Interrupted {};
  // Abandoned at the outer level, and at an inner level after it committed.
  for (bool fromInner : {false, true}) {
    SCOPED_TRACE(fromInner ? "inner" : "outer");
    try {
      SaveGroup outer(store);
      store.Save("a", 1, "f");
      {
        SaveGroup inner(store);
        store.Save("b", 2, "g");
        // Here both scopes unwind uncommitted. In the other round the inner group has already
        // committed when the outer one is left, and its save of "b" must be undone all the same.
        if (fromInner) throw Interrupted{};
        inner.Commit();
      }
      throw Interrupted{};
    } catch (const Interrupted&) {
    }
    EXPECT_EQ(store.Load("a", "f"), 0);
    EXPECT_FALSE(store.KeyExists("b", "g"));
    EXPECT_FALSE(store.FileExists("g"));
  }
  store.Save("c", 3, "f");  // still usable afterwards
  EXPECT_EQ(store.Load("c", "f"), 3);
}

// Once part of a group is gone, committing the rest would land it in part.
TYPED_TEST(SaveGroupTest, AGroupWithARolledBackPartRefusesTheRest) {
  SaveStore& store = *this->owned;
  store.Save("a", 0, "f");
  store.BeginGroup();
  store.Save("a", 1, "f");
  store.BeginGroup();
  // Abandoning the inner level spoils the outer one, which is still open. Saves are refused from
  // here on, and EndGroup throws but also closes the group, so the value from before it is back
  // and a further EndGroup finds none open.
  store.AbandonGroup();
  EXPECT_THROW(store.Save("b", 2, "f"), SaveError);
  EXPECT_THROW(store.EndGroup(), SaveError);
  EXPECT_EQ(store.Load("a", "f"), 0);
  EXPECT_FALSE(store.KeyExists("b", "f"));
  EXPECT_THROW(store.EndGroup(), std::logic_error) << "no group is open any more";
  store.AbandonGroup();  // harmless without a group
}

}  // namespace
