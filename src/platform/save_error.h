#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// A save store could not read or write. Whatever was stored before the failing call is intact.
class SaveError : public std::runtime_error {
 public:
  // `resultCode` is SQLite's extended result code and `systemErrno` the errno behind it; both 0
  // when the failure did not come from SQLite or the system. `retryable` is false when the same
  // call can never succeed (a value that cannot be encoded), so keeping it to retry is pointless.
  explicit SaveError(const std::string& message, int resultCode = 0, int systemErrno = 0,
                     bool retryable = true)
      : std::runtime_error(message),
        resultCode_(resultCode),
        systemErrno_(systemErrno),
        retryable_(retryable) {}

  int ResultCode() const { return resultCode_; }
  int SystemErrno() const { return systemErrno_; }
  bool Retryable() const { return retryable_; }

  // Why, in a few words a player can act on: "the disk is full" (SQLITE_FULL, ENOSPC),
  // "permission denied" (SQLITE_READONLY, SQLITE_PERM, SQLITE_AUTH, EACCES, EPERM, EROFS), else
  // SQLite's own words for the result code ("database is locked"), else the message. Shown when
  // a save fails, and when the database cannot be opened at all so the game runs on a memory store.
  std::string PlayerReason() const;

 private:
  int resultCode_;
  int systemErrno_;
  bool retryable_;
};

}  // namespace platform
