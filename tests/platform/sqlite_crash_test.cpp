/*
 * Checks that saves survive the sudden death of the process that writes them. In each of 24 rounds
 * a forked child saves numbered records and reports each number through a pipe after its save
 * returns, until the parent kills it at a random moment. The parent then reads the remaining
 * reports, opens the same database and compares each key with the last number reported for it.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "platform/sqlite_save_store.h"
#include "temp_folder.h"

namespace {

using nlohmann::json;
using platform::SqliteSaveStore;

constexpr int KEYS = 8;

std::string KeyOf(int save) {
  return "key" + std::to_string(save % KEYS);
}
// The text follows from the number, so a mix of two saves shows up: save 27 gives 177 letters 'b'.
std::string PadOf(int save) {
  return std::string(150 + save % 50, static_cast<char>('a' + save % 26));
}

// The child: saves in a tight loop and reports each save once its call has returned.
[[noreturn]] void SaveUntilKilled(const std::filesystem::path& folder, int first, int reportFd) {
  try {
    SqliteSaveStore store(folder);
    for (int save = first;; ++save) {
      store.Save(KeyOf(save), json{{"save", save}, {"pad", PadOf(save)}}, "crash");
      // Reporting comes after Save returns, so a reported number is a promise to check. _exit
      // skips the exit handlers and buffers inherited from the test process.
      if (write(reportFd, &save, sizeof save) != sizeof save) _exit(2);
    }
  } catch (...) {
    _exit(1);
  }
}

// Reads reports until the pipe closes; a short read cannot happen for 4-byte writes on a pipe.
void Drain(int fd, std::array<int, KEYS>& lastReported, int& maxReported) {
  int save = 0;
  while (read(fd, &save, sizeof save) == sizeof save) {
    lastReported[save % KEYS] = save;
    maxReported = std::max(maxReported, save);
  }
}

TEST(SqliteCrashTest, EverySaveWhoseCallReturnedSurvivesAKill) {
  TempFolder folder;
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayMicros(0, 60000);
  std::array<int, KEYS> lastReported;
  lastReported.fill(-1);
  int maxReported = -1;

  for (int kill = 0; kill < 24; ++kill) {
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    // If 41 was the last report, 42 may be stored unreported, so the next child starts at 43 and
    // no number is used twice.
    const int first = maxReported + 2;  // past a save that may have landed without its report
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(report[0]);
      SaveUntilKilled(folder.Path(), first, report[1]);
    }
    // While the parent held this end open, Drain would never see the pipe close.
    close(report[1]);
    int save = 0;
    // Blocks until one save is done, so the kill cannot land before the database exists.
    ASSERT_EQ(read(report[0], &save, sizeof save), static_cast<ssize_t>(sizeof save))
        << "the child never saved";
    lastReported[save % KEYS] = save;
    maxReported = save;
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself, status " << status;
    // Reports written before the kill stay in the pipe and still count.
    Drain(report[0], lastReported, maxReported);
    close(report[0]);

    SqliteSaveStore store(folder.Path());
    ASSERT_FALSE(store.RecoveryMessage()) << *store.RecoveryMessage();
    for (int key = 0; key < KEYS; ++key) {
      SCOPED_TRACE("kill " + std::to_string(kill) + ", " + KeyOf(key));
      const json value = store.Load(KeyOf(key), "crash");
      if (lastReported[key] < 0 && value.is_null()) continue;
      ASSERT_TRUE(value.is_object()) << value;
      const int stored = value.at("save").get<int>();
      EXPECT_GE(stored, lastReported[key]) << "a save whose call returned was lost";
      // One save may have been committed just before its report was cut off.
      EXPECT_LE(stored, maxReported + 1);
      EXPECT_EQ(value.at("pad"), PadOf(stored));
    }
  }
}

}  // namespace
