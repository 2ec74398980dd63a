#include "platform/save_error.h"

#include <sqlite3.h>

#include <cerrno>

namespace platform {

std::string SaveError::PlayerReason() const {
  // The errno is checked first: SQLite reports a folder it may not write as "unable to open".
  if (systemErrno_ == ENOSPC) return "the disk is full";
  if (systemErrno_ == EACCES || systemErrno_ == EPERM || systemErrno_ == EROFS) {
    return "permission denied";
  }
  switch (resultCode_ & 0xff) {
    case SQLITE_OK:
      return what();
    case SQLITE_FULL:
      return "the disk is full";
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return "permission denied";
    default:
      return sqlite3_errstr(resultCode_);
  }
}

}  // namespace platform
