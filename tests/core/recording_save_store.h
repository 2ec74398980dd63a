#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/save_data.h"
#include "platform/save_error.h"
#include "platform/save_store.h"

namespace game::testing {

// Stands between the game and the store it used, writing down the groups and saves the game
// makes, so a test can see that one event's saves form one group. Set `failAtSave` to make the
// n-th save from now on fail, as a store that dies halfway through an event would.
class RecordingSaveStore : public platform::SaveStore {
 public:
  RecordingSaveStore() : inner_(SaveData::Store()) { SaveData::UseStore(*this); }
  ~RecordingSaveStore() override { SaveData::UseStore(inner_); }
  RecordingSaveStore(const RecordingSaveStore&) = delete;
  RecordingSaveStore& operator=(const RecordingSaveStore&) = delete;

  bool FileExists(std::string_view file) override { return inner_.FileExists(file); }
  bool KeyExists(std::string_view key, std::string_view file) override {
    return inner_.KeyExists(key, file);
  }
  nlohmann::json Load(std::string_view key, std::string_view file) override {
    return inner_.Load(key, file);
  }
  void Save(std::string_view key, const nlohmann::json& value, std::string_view file) override {
    journal.push_back(std::string(depth_ > 0 ? "  " : "") + "save " + std::string(file) + "/" +
                      std::string(key));
    if (failAtSave > 0 && --failAtSave == 0) throw platform::SaveError("the store died");
    inner_.Save(key, value, file);
  }
  void Quarantine(std::string_view key, std::string_view file, std::string_view reason) override {
    inner_.Quarantine(key, file, reason);
  }
  std::vector<platform::QuarantinedValue> QuarantinedValues() override {
    return inner_.QuarantinedValues();
  }
  void BeginGroup() override {
    if (depth_++ == 0) journal.push_back("begin");
    inner_.BeginGroup();
  }
  void EndGroup() override {
    if (--depth_ == 0) journal.push_back("end");
    inner_.EndGroup();
  }
  void AbandonGroup() override {
    depth_ = 0;
    journal.push_back("abandon");
    inner_.AbandonGroup();
  }

  // Every save made since Clear lies in one outermost group, committed, and there are at least
  // `saves` of them.
  bool OneGroupOf(size_t saves) const {
    if (journal.size() < saves + 2 || journal.front() != "begin" || journal.back() != "end") {
      return false;
    }
    for (size_t i = 1; i + 1 < journal.size(); ++i) {
      if (journal[i].rfind("  save ", 0) != 0) return false;
    }
    return true;
  }
  // For failure messages.
  std::string Journal() const {
    std::string text;
    for (const std::string& line : journal) text += line + "\n";
    return text;
  }
  void Clear() { journal.clear(); }

  std::vector<std::string> journal;
  int failAtSave = 0;

 private:
  platform::SaveStore& inner_;
  int depth_ = 0;
};

}  // namespace game::testing
