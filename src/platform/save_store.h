#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/quarantined_value.h"
#include "platform/save_error.h"

namespace platform {

// The key-value store of named files that holds all progress. Values are JSON; JSON null is none.
// Every failing call throws SaveError and leaves what was stored before intact.
class SaveStore {
 public:
  virtual ~SaveStore() = default;

  // Told of every stored value found unreadable and set aside, so the player can hear of it.
  std::function<void(std::string_view key, std::string_view file)> onUnreadable;

  // True once anything has been saved in the file.
  virtual bool FileExists(std::string_view file) = 0;
  // True once the key has been saved, also when the value saved was none.
  virtual bool KeyExists(std::string_view key, std::string_view file) = 0;
  // The value last saved, a copy the caller may change. Null when none was saved, and when the
  // stored bytes are not JSON (logged as an error naming file and key).
  virtual nlohmann::json Load(std::string_view key, std::string_view file) = 0;
  // Replaces the key's value and makes it durable; creates the file when missing. Fields of a
  // stored object that the new object lacks are kept, so a record written by a newer version of
  // the game survives an older one. Stored bytes that are not JSON are quarantined first.
  virtual void Save(std::string_view key, const nlohmann::json& value, std::string_view file) = 0;
  // Keeps a copy of the key's raw stored value aside with the time and the reason, once per
  // distinct value. Nothing happens when the key does not exist.
  virtual void Quarantine(std::string_view key, std::string_view file, std::string_view reason) = 0;
  virtual std::vector<QuarantinedValue> QuarantinedValues() = 0;

  // Saves between BeginGroup and the matching EndGroup land together or not at all; loads in
  // between see them. Groups nest: an inner group joins the outermost one, and only the outermost
  // EndGroup commits, as durably as a single save. When that commit fails it throws SaveError
  // having rolled the whole group back. Once any part of a group is rolled back (a save in it
  // failed, or a level was abandoned) the rest of the group is refused: its saves and its
  // outermost EndGroup throw SaveError, so a group never lands in part.
  virtual void BeginGroup() = 0;
  // Throws std::logic_error without an open group.
  virtual void EndGroup() = 0;
  // Rolls back everything since the outermost BeginGroup and closes one level; the enclosing
  // levels must still be closed. Does nothing without an open group, and never throws.
  virtual void AbandonGroup() = 0;

 protected:
  // Logs a stored value found unreadable and tells onUnreadable.
  void ReportUnreadable(std::string_view key, std::string_view file, std::string_view problem);
  // File names become part of paths in support tools and exports, so they are kept plain.
  static void CheckFileName(std::string_view file);
};

}  // namespace platform
