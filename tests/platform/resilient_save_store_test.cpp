/*
 * Puts a ResilientSaveStore in front of a store that fails on demand and checks what it holds,
 * reports and finally writes. Saves go through `store`; a look at `inner->stored` shows what
 * really landed, while loads through `store` also see held saves. Most tests set a failure, save,
 * compare the two views, then clear the failure and let a later save or WriteHeldSaves drain what
 * was held.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "flaky_save_store.h"
#include "platform/resilient_save_store.h"
#include "platform/save_group.h"
#include "support/logged_errors.h"

namespace {

using nlohmann::json;
using platform::ResilientSaveStore;
using platform::SaveError;

class ResilientSaveStoreTest : public testing::Test {
 protected:
  ResilientSaveStoreTest() {
    auto owned = std::make_unique<FlakyStore>();
    // Taken before the move, since the resilient store owns the object from then on. The pointer
    // is good only as long as `store` lives.
    inner = owned.get();
    store = std::make_unique<ResilientSaveStore>(
        std::move(owned), [this](const std::string& reason) { reports.push_back(reason); });
  }

  testing_support::ExpectErrors expectErrors;  // every test here makes saves fail
  FlakyStore* inner;
  std::unique_ptr<ResilientSaveStore> store;
  std::vector<std::string> reports;
};

TEST_F(ResilientSaveStoreTest, AFailedSaveIsHeldReadBackAndWrittenBeforeTheNextSave) {
  store->Save("player_data", json{{"levelsComplete", 1}, {"newer", true}}, "world_state");
  inner->FailWith(SQLITE_FULL);

  store->Save("player_data", json{{"levelsComplete", 2}}, "world_state");
  store->Save("settings", json{{"sfxVolume", 0.5}}, "settings");

  // Two saves failed for the same reason, so the player hears of it once.
  EXPECT_EQ(reports, std::vector<std::string>{"the disk is full"});
  EXPECT_TRUE(store->HoldsUnwrittenSaves());
  EXPECT_EQ(store->Load("player_data", "world_state"),
            (json{{"levelsComplete", 2}, {"newer", true}}))
      << "a held save keeps unknown fields as a stored one does";
  // Existence checks must count held saves too, or a caller would take a failed first save for a
  // missing one.
  EXPECT_TRUE(store->FileExists("settings"));
  EXPECT_TRUE(store->KeyExists("settings", "settings"));
  EXPECT_FALSE(inner->stored.FileExists("settings"));
  EXPECT_FALSE(store->WriteHeldSaves());

  inner->failure.reset();
  // An unrelated save is enough to trigger the retry; the held saves go first, so an older value
  // cannot overwrite a newer one.
  store->Save("player_pos", json{{"x", 1}}, "world_state");

  EXPECT_FALSE(store->HoldsUnwrittenSaves());
  EXPECT_EQ(inner->stored.Load("player_data", "world_state"),
            (json{{"levelsComplete", 2}, {"newer", true}}));
  EXPECT_EQ(inner->stored.Load("settings", "settings"), (json{{"sfxVolume", 0.5}}));
  EXPECT_EQ(inner->stored.Load("player_pos", "world_state"), (json{{"x", 1}}));
}

TEST_F(ResilientSaveStoreTest, ReportsEachReasonOnceAndAgainAfterASuccess) {
  struct Step {
    int resultCode;  // SQLITE_OK: the save lands
    int systemErrno;
  };
  // Repeats are judged by the player's wording, not the code: the first two steps both read as a
  // full disk and give one report, the next two one more. The success resets this, so the second
  // SQLITE_READONLY is reported again, and the last step brings a new reason, making four.
  const Step steps[] = {
      {SQLITE_FULL, 0},     {SQLITE_IOERR_WRITE, ENOSPC},
      {SQLITE_READONLY, 0}, {SQLITE_CANTOPEN, EACCES},
      {SQLITE_OK, 0},       {SQLITE_READONLY, 0},
      {SQLITE_IOERR, EIO},
  };
  int n = 0;
  for (const Step& step : steps) {
    if (step.resultCode == SQLITE_OK) {
      inner->failure.reset();
    } else {
      inner->FailWith(step.resultCode, step.systemErrno);
    }
    // A fresh key for each step keeps the saves from replacing one another.
    ++n;
    store->Save("k" + std::to_string(n), n, "f");
  }
  EXPECT_EQ(reports, (std::vector<std::string>{"the disk is full", "permission denied",
                                               "permission denied", "disk I/O error"}));
}

TEST(SaveErrorTest, PlayerReasonNamesTheCauseInWords) {
  struct Case {
    int resultCode, systemErrno;
    const char* expected;
  };
  // The system errno can refine a general code: SQLITE_IOERR with EROFS reads as a permission
  // problem, with EIO as an I/O error. With neither code set, the message itself is used.
  const Case cases[] = {
      {SQLITE_FULL, 0, "the disk is full"},
      {SQLITE_IOERR_WRITE, ENOSPC, "the disk is full"},
      {SQLITE_READONLY, 0, "permission denied"},
      {SQLITE_PERM, 0, "permission denied"},
      {SQLITE_CANTOPEN, EACCES, "permission denied"},
      {SQLITE_IOERR, EROFS, "permission denied"},
      {SQLITE_BUSY, 0, "database is locked"},
      {SQLITE_IOERR_FSYNC, EIO, "disk I/O error"},
      {0, 0, "the message itself"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(SaveError("the message itself", c.resultCode, c.systemErrno).PlayerReason(),
              c.expected);
  }
}

// A group the store cannot commit is held whole, and written again whole or not at all.
TEST_F(ResilientSaveStoreTest, AGroupThatCannotCommitIsHeldAndLandsWhole) {
  inner->FailWith(SQLITE_FULL);
  // Both saves succeed inside the group, so the failure first shows at Commit, which must hold the
  // group rather than throw.
  inner->onlyCommitsFail = true;
  {
    platform::SaveGroup group(*store);
    store->Save("a", 1, "f");
    store->Save("b", 2, "f");
    EXPECT_EQ(store->Load("a", "f"), 1) << "a group sees its own saves";
    group.Commit();
  }
  EXPECT_EQ(reports, std::vector<std::string>{"the disk is full"});
  EXPECT_FALSE(inner->stored.KeyExists("a", "f"));
  EXPECT_EQ(store->Load("b", "f"), 2);

  // The retry fails half way: neither lands.
  inner->onlyCommitsFail = false;
  // The retry gets one write through and fails on the next, so "a" would be stored alone if the
  // held group were not rewritten as a group.
  inner->writesBeforeFailing = 1;
  store->Save("c", 3, "f");
  EXPECT_FALSE(inner->stored.KeyExists("a", "f"));
  EXPECT_FALSE(inner->stored.KeyExists("b", "f"));

  inner->failure.reset();
  store->Save("d", 4, "f");
  for (const char* key : {"a", "b", "c", "d"}) EXPECT_TRUE(inner->stored.KeyExists(key, "f"));
  EXPECT_EQ(inner->stored.Load("c", "f"), 3);
}

TEST_F(ResilientSaveStoreTest, ASaveFailingInsideAGroupHoldsTheWholeGroup) {
  store->Save("a", 0, "f");
  inner->FailWith(SQLITE_FULL);
  inner->writesBeforeFailing = 1;
  {
    platform::SaveGroup group(*store);
    store->Save("a", 1, "f");  // lands in the store's group, which the next save rolls back
    store->Save("b", 2, "f");
    // The inner store has rolled "a" back to 0 by now, so this 1 can only come from the resilient
    // store's own copy.
    EXPECT_EQ(store->Load("a", "f"), 1);
    EXPECT_EQ(store->Load("b", "f"), 2);
    group.Commit();
  }
  EXPECT_EQ(inner->stored.Load("a", "f"), 0);
  EXPECT_FALSE(inner->stored.KeyExists("b", "f"));
  inner->failure.reset();
  EXPECT_TRUE(store->WriteHeldSaves());
  EXPECT_EQ(inner->stored.Load("a", "f"), 1);
  EXPECT_EQ(inner->stored.Load("b", "f"), 2);
}

TEST_F(ResilientSaveStoreTest, AnAbandonedGroupLeavesNothingHeld) {
  inner->FailWith(SQLITE_FULL);
  try {
    platform::SaveGroup group(*store);
    store->Save("a", 1, "f");
    // Leaves the scope without Commit, so the group is abandoned. The failed save in it must be
    // dropped too, or a later retry would store half of what the caller gave up.
    throw std::runtime_error("the caller failed half way");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(store->KeyExists("a", "f"));
  EXPECT_FALSE(store->HoldsUnwrittenSaves());
}

// A value no store can take is the caller's fault, and retrying it would block every later save.
TEST_F(ResilientSaveStoreTest, AValueThatCanNeverBeStoredIsRefusedNotHeld) {
  // The bytes ff fe are not valid UTF-8, so the JSON library cannot serialize the string.
  const json unencodable = std::string("\xff\xfe");
  EXPECT_THROW(store->Save("k", unencodable, "f"), SaveError);
  inner->FailWith(SQLITE_FULL);
  store->Save("held", 1, "f");
  // Refused again while another save is held; the save of "later" then empties the queue, which
  // shows that "k" never entered it.
  EXPECT_THROW(store->Save("k", unencodable, "f"), SaveError);
  inner->failure.reset();
  store->Save("later", 2, "f");
  EXPECT_FALSE(store->HoldsUnwrittenSaves());
  EXPECT_FALSE(inner->stored.KeyExists("k", "f"));
}

}  // namespace
