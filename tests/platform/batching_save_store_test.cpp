#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "flaky_save_store.h"
#include "platform/batching_save_store.h"
#include "platform/resilient_save_store.h"
#include "platform/save_group.h"
#include "platform/sqlite_save_store.h"
#include "platform/stored_value.h"
#include "support/logged_errors.h"
#include "temp_folder.h"

namespace {

using nlohmann::json;
using platform::BatchingSaveStore;
using platform::SaveError;
using platform::SaveGroup;
using platform::SqliteSaveStore;

json TooDeep() {
  json deep = json::array();
  for (int i = 0; i < platform::StoredValue::MAX_DEPTH; ++i) deep = json::array({deep});
  return deep;
}

// The shipped database under the batching store, so commits can be counted and a failing save
// rolls the database's whole group back, as it really does.
// The database allows one game at a time, so it is closed before it is opened again.
class BatchingSaveStoreTest : public testing::Test {
 protected:
  SqliteSaveStore& Reopen() {
    store.reset();
    sqlite.reset();
    sqlite = std::make_unique<SqliteSaveStore>(folder.Path());
    store = std::make_unique<BatchingSaveStore>(*sqlite);
    return *sqlite;
  }

  TempFolder folder;
  std::unique_ptr<SqliteSaveStore> sqlite = std::make_unique<SqliteSaveStore>(folder.Path());
  std::unique_ptr<BatchingSaveStore> store = std::make_unique<BatchingSaveStore>(*sqlite);
};

TEST_F(BatchingSaveStoreTest, ABatchIsOneCommitThatItsOwnLoadsSee) {
  store->Save("a", 1, "f");
  const uint64_t before = sqlite->WritingCommits();
  int told = 0;  // what a copy elsewhere, such as the browser's, hears of
  sqlite->onWritingCommit = [&] { ++told; };

  store->BeginBatch();
  store->Save("a", 2, "f");
  {
    SaveGroup group(*store);
    store->Save("b", 2, "f");
    store->Save("c", 2, "f");
    group.Commit();
  }
  store->Quarantine("a", "f", "kept aside for a test");
  EXPECT_EQ(store->Load("a", "f"), 2);
  EXPECT_TRUE(store->KeyExists("c", "f"));
  EXPECT_EQ(sqlite->WritingCommits(), before) << "nothing waits on the disk before the batch ends";
  store->EndBatch();
  EXPECT_EQ(sqlite->WritingCommits(), before + 1);

  store->BeginBatch();
  EXPECT_EQ(store->Load("b", "f"), 2);
  store->EndBatch();
  EXPECT_EQ(sqlite->WritingCommits(), before + 1) << "a batch that saved nothing commits nothing";
  EXPECT_EQ(told, 1);

  SqliteSaveStore& reopened = Reopen();
  for (const char* key : {"a", "b", "c"}) EXPECT_EQ(reopened.Load(key, "f"), 2) << key;
  EXPECT_EQ(reopened.QuarantinedValues().size(), 1u);
}

// The batch ends while an event's group is still open (a task holding it across frames): the
// commit waits for the event, which lands whole.
TEST_F(BatchingSaveStoreTest, AnEventOpenAtTheBatchsEndCommitsWhenItCloses) {
  const uint64_t before = sqlite->WritingCommits();
  store->BeginBatch();
  store->Save("a", 1, "f");
  SaveGroup group(*store);
  store->Save("b", 1, "f");
  store->EndBatch();
  EXPECT_EQ(sqlite->WritingCommits(), before);
  store->Save("c", 1, "f");
  group.Commit();
  EXPECT_EQ(sqlite->WritingCommits(), before + 1);
  for (const char* key : {"a", "b", "c"}) EXPECT_EQ(sqlite->Load(key, "f"), 1) << key;
}

// Events before and after the one that fails land; the failed one leaves nothing, not even over a
// key an earlier event of the batch saved; a group keeps refusing once part of it was refused.
TEST_F(BatchingSaveStoreTest, AnEventRolledBackTakesOnlyItsOwnSaves) {
  testing_support::ExpectErrors expectErrors;  // a refused save logs
  struct Case {
    const char* name;
    std::function<void(BatchingSaveStore&)> failingEvent;
  };
  const Case cases[] = {
      {"a group left by an exception",
       [](BatchingSaveStore& s) {
         try {
           SaveGroup group(s);
           s.Save("a", 99, "f");
           s.Save("x", 99, "f");
           throw std::runtime_error("the event failed half way");
         } catch (const std::runtime_error&) {
         }
       }},
      {"a group with a refused save",
       [](BatchingSaveStore& s) {
         SaveGroup group(s);
         s.Save("a", 99, "f");
         EXPECT_THROW(s.Save("x", TooDeep(), "f"), SaveError);
         EXPECT_THROW(s.Save("y", 99, "f"), SaveError) << "the rest of the group is refused";
         EXPECT_THROW(group.Commit(), SaveError);
       }},
      {"a nested group abandoned",
       [](BatchingSaveStore& s) {
         SaveGroup outer(s);
         s.Save("a", 99, "f");
         {
           SaveGroup inner(s);
           s.Save("x", 99, "f");
         }
         EXPECT_THROW(s.Save("y", 99, "f"), SaveError);
         EXPECT_THROW(outer.Commit(), SaveError);
       }},
      {"a lone save refused",
       [](BatchingSaveStore& s) { EXPECT_THROW(s.Save("a", TooDeep(), "f"), SaveError); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder caseFolder;
    auto db = std::make_unique<SqliteSaveStore>(caseFolder.Path());
    auto s = std::make_unique<BatchingSaveStore>(*db);
    s->Save("kept", 0, "f");

    s->BeginBatch();
    s->Save("a", 1, "f");
    {
      SaveGroup group(*s);
      s->Save("b", 1, "f");
      group.Commit();
    }
    c.failingEvent(*s);
    EXPECT_EQ(s->Load("a", "f"), 1) << "seen as the earlier events left it";
    s->Save("c", 1, "f");
    s->EndBatch();

    s.reset();
    db.reset();
    SqliteSaveStore reopened(caseFolder.Path());
    EXPECT_EQ(reopened.Load("kept", "f"), 0);
    for (const char* key : {"a", "b", "c"}) EXPECT_EQ(reopened.Load(key, "f"), 1) << key;
    for (const char* key : {"x", "y"}) EXPECT_FALSE(reopened.KeyExists(key, "f")) << key;
  }
}

// A game killed in the middle of a frame comes back with every earlier frame and nothing of that
// one.
TEST_F(BatchingSaveStoreTest, AKillMidBatchKeepsEarlierBatchesAndNothingOfItsOwn) {
  store.reset();
  sqlite.reset();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SqliteSaveStore db(folder.Path());
    BatchingSaveStore s(db);
    s.BeginBatch();
    s.Save("a", 1, "f");
    s.EndBatch();
    s.BeginBatch();
    s.Save("a", 2, "f");
    SaveGroup group(s);
    s.Save("b", 2, "f");
    group.Commit();
    _exit(0);  // gone as if killed: nothing is closed or committed on the way out
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  SqliteSaveStore& reopened = Reopen();
  EXPECT_EQ(reopened.Load("a", "f"), 1);
  EXPECT_FALSE(reopened.KeyExists("b", "f"));
}

// On a disk that refuses the batch's commit, the game's store keeps the whole batch in memory,
// tells the player once, and writes it whole when the disk takes it again.
TEST(BatchingOverResilientStoreTest, ABatchTheDiskRefusesIsHeldWholeAndToldOnce) {
  testing_support::ExpectErrors expectErrors;  // the failing commits log
  auto owned = std::make_unique<FlakyStore>();
  FlakyStore& disk = *owned;
  std::vector<std::string> reports;
  platform::ResilientSaveStore resilient(
      std::move(owned), [&](const std::string& reason) { reports.push_back(reason); });
  BatchingSaveStore store(resilient);
  disk.FailWith(SQLITE_FULL);
  disk.onlyCommitsFail = true;

  for (int frame = 0; frame < 2; ++frame) {
    store.BeginBatch();
    store.Save(frame == 0 ? "a" : "b", frame, "f");
    SaveGroup group(store);
    store.Save(frame == 0 ? "c" : "d", frame, "f");
    group.Commit();
    store.EndBatch();
  }
  EXPECT_EQ(reports, std::vector<std::string>{"the disk is full"});
  EXPECT_TRUE(resilient.HoldsUnwrittenSaves());
  EXPECT_EQ(store.Load("d", "f"), 1);
  EXPECT_FALSE(disk.stored.FileExists("f"));

  disk.failure.reset();
  store.BeginBatch();
  store.Save("e", 2, "f");
  store.EndBatch();
  EXPECT_FALSE(resilient.HoldsUnwrittenSaves());
  for (const char* key : {"a", "b", "c", "d", "e"}) EXPECT_TRUE(disk.stored.KeyExists(key, "f"));
}

}  // namespace
