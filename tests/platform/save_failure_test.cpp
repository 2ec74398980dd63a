/*
 * Provokes genuine file system failures, by permissions and by a full disk, and checks how the
 * SQLite store words them and how the resilient store survives them. The risky part of each test
 * runs in a forked child, because dropping root or mounting a file system would otherwise affect
 * the whole test runner. The child's verdict comes back as text through a pipe plus an exit
 * status, which the parent turns into a pass, a failure or a skip.
 */
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/resilient_save_store.h"
#include "platform/sqlite_save_store.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using platform::ResilientSaveStore;
using platform::SaveError;
using platform::SqliteSaveStore;

// Exit status for a child that could not set up its conditions, distinct from 0 for success, 1 for
// a problem and 2 for a failed write to the pipe.
constexpr int SKIPPED = 77;

// Runs `body` in a child process, which may change its user or mounts without touching the
// test runner. The child answers with an empty text on success, else what went wrong.
void RunInChild(const std::function<std::string()>& body) {
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeFds[0]);
    std::string problem;
    // An exception must not unwind out of the child's branch, or the child would carry on as a
    // second copy of the test runner.
    try {
      problem = body();
    } catch (const std::exception& failure) {
      problem = std::string("threw: ") + failure.what();
    }
    // _exit skips the exit handlers and stdio buffers copied from the parent, which would
    // otherwise run or be flushed twice.
    if (problem == "skip") _exit(SKIPPED);
    if (write(pipeFds[1], problem.data(), problem.size()) < 0) _exit(2);
    _exit(problem.empty() ? 0 : 1);
  }
  // The parent has to close its own write end, or the read loop below would never see end of file.
  // Reading comes before waitpid so that a long message cannot fill the pipe and leave both
  // processes waiting.
  close(pipeFds[1]);
  std::string problem;
  char buffer[256];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) problem.append(buffer, n);
  close(pipeFds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the child died, status " << status;
  // Returns from this function only; a caller that loops goes on to its next case.
  if (WEXITSTATUS(status) == SKIPPED) GTEST_SKIP() << "needs root and mount namespaces";
  EXPECT_EQ(WEXITSTATUS(status), 0) << problem;
}

// Root may write anywhere, so the child gives up root first.
bool BecomeAnOrdinaryUser() {
  // The group goes first, because after setuid the process no longer has the right to change it. A
  // process that is not root has nothing to give up.
  return getuid() != 0 || (setgid(65534) == 0 && setuid(65534) == 0);
}

TEST(SaveFailureTest, AnOpenRefusedByPermissionsSaysSoInWords) {
  struct Case {
    const char* name;
    void (*prepare)(const fs::path& folder);
  };
  const Case cases[] = {
      {"a folder that may not be written",
       [](const fs::path& folder) {
         // Group and others may list and enter the folder but not create files in it.
         fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read |
                                     fs::perms::others_read | fs::perms::group_exec |
                                     fs::perms::others_exec);
       }},
      {"a database file that may not be written",
       [](const fs::path& folder) {
         { SqliteSaveStore(folder).Save("k", 1, "f"); }
         // The folder is opened to everyone so that the refusal can come only from the database
         // file.
         fs::permissions(folder, fs::perms::all);
         fs::permissions(folder / SqliteSaveStore::DATABASE_NAME,
                         fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                             fs::perms::others_read);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder root;
    const fs::path folder = root.Path() / "saves";
    fs::create_directory(folder);
    c.prepare(folder);
    // The child must be able to pass through the parent folder, or it would be refused before
    // reaching the permissions under test.
    fs::permissions(root.Path(), fs::perms::all);
    RunInChild([&]() -> std::string {
      if (!BecomeAnOrdinaryUser()) return "skip";
      try {
        SqliteSaveStore store(folder);
        store.Save("k", 2, "f");
        return "opened and saved without permission";
      } catch (const SaveError& failure) {
        if (failure.PlayerReason() == "permission denied") return "";
        return "reason \"" + failure.PlayerReason() + "\" for: " + failure.what();
      }
    });
  }
}

// A real full disk: a tiny tmpfs in a mount namespace of the child's own.
TEST(SaveFailureTest, AFullDiskIsReportedOnceAndTheSavesLandWhenSpaceReturns) {
  TempFolder folder;
  RunInChild([&]() -> std::string {
    // The child gets its own mount namespace, and making "/" private keeps the tmpfs from
    // spreading back to the parent's. The 512 KiB mount then covers the temp folder and disappears
    // with the child.
    if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) ||
        mount("tmpfs", folder.Path().c_str(), "tmpfs", 0, "size=512k") != 0) {
      return "skip";
    }
    std::vector<std::string> reports;
    {
      ResilientSaveStore store(std::make_unique<SqliteSaveStore>(folder.Path()),
                               [&](const std::string& reason) { reports.push_back(reason); });
      store.Save("player_data", json{{"levelsComplete", 1}}, "world_state");
      const fs::path filler = folder.Path() / "filler";
      {
        std::ofstream out(filler, std::ios::binary);
        const std::string block(4096, 'f');
        // Writes 4096-byte blocks until the stream fails, which happens when the tmpfs is full.
        while (out.write(block.data(), block.size())) {
        }
      }
      for (int level = 2; level <= 4; ++level) {
        // The padding makes a save larger than one filler block, so a small leftover space cannot
        // take it.
        store.Save("player_data", json{{"levelsComplete", level}, {"pad", std::string(5000, 'p')}},
                   "world_state");
      }
      if (reports != std::vector<std::string>{"the disk is full"}) {
        return "reports: " + json(reports).dump();
      }
      if (store.Load("player_data", "world_state").at("levelsComplete") != 4) {
        return "the held save does not read back";
      }
      // A group of saves on the full disk, as a won run pays, reads back whole too.
      store.BeginGroup();
      store.Save("player_data", json{{"levelsComplete", 5}}, "world_state");
      store.Save("coin", json{{"amount", 70}}, "rewards");
      if (store.Load("player_data", "world_state").at("levelsComplete") != 5) {
        return "a group's save does not read back inside it";
      }
      // Ending the group on a full disk must not throw; the group joins the level 4 save already
      // held.
      store.EndGroup();
      if (!store.KeyExists("coin", "rewards") ||
          store.Load("player_data", "world_state").at("levelsComplete") != 5 ||
          store.Load("coin", "rewards").at("amount") != 70) {
        return "the held group does not read back";
      }
      fs::remove(filler);
      // Saving something unrelated is what triggers the write of the held saves. Level 5 must land
      // after level 4, or the reopened store would show the older one.
      store.Save("settings", json{{"sfxVolume", 0.5}}, "settings");
      if (store.HoldsUnwrittenSaves()) return "the held save was not written once space returned";
    }
    // Opened after the first store is gone, so the values can come only from the database.
    SqliteSaveStore reopened(folder.Path());
    if (reopened.Load("player_data", "world_state").at("levelsComplete") != 5) {
      return "the held save did not reach the disk";
    }
    return "";
  });
}

}  // namespace
