#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "content/content_error.h"
#include "content/content_problems.h"
#include "content/game_content.h"

namespace content {

// A copy of the shipped content in a folder of its own, so one file can be broken without
// touching the real one, and the mistake read as the designer would be told it.
class ContentCopy {
 public:
  explicit ContentCopy(const std::string& prefix)
      : folder_(std::filesystem::temp_directory_path() /
                (prefix + "-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(folder_);
    for (const auto& file : std::filesystem::directory_iterator(GameContent::DefaultFolder())) {
      std::filesystem::copy_file(file.path(), folder_ / file.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }
  ~ContentCopy() { std::filesystem::remove_all(folder_); }
  ContentCopy(const ContentCopy&) = delete;
  ContentCopy& operator=(const ContentCopy&) = delete;

  void Write(const char* name, const std::string& text) { std::ofstream(folder_ / name) << text; }
  // Replaces the one occurrence of `from` in the file.
  void Edit(const char* name, std::string_view from, std::string_view to) {
    std::stringstream read;
    read << std::ifstream(folder_ / name).rdbuf();
    std::string text = read.str();
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    ASSERT_EQ(text.find(from, at + 1), std::string::npos) << "edit is ambiguous: " << from;
    text.replace(at, from.size(), to);
    std::ofstream(folder_ / name) << text;
  }
  const std::filesystem::path& Folder() const { return folder_; }
  // The first problem loading the copy finds, or "loaded".
  std::string LoadError() const {
    try {
      GameContent::Load(folder_);
    } catch (const ContentProblems& failure) {
      return failure.FirstFound();
    } catch (const ContentError& failure) {
      return failure.what();
    }
    return "loaded";
  }
  // Every problem loading the copy finds, one a line, or "loaded".
  std::string LoadProblems() const {
    try {
      GameContent::Load(folder_);
    } catch (const ContentError& failure) {
      return failure.what();
    }
    return "loaded";
  }

 private:
  std::filesystem::path folder_;
};

}  // namespace content
