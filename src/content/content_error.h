#pragma once

#include <stdexcept>
#include <string>

namespace content {

// A content file that cannot be used: names the file, the place in it (a JSON pointer such as
// "/presets/0/playerSettings/maxSpeed") and what is wrong, so a designer can fix it.
class ContentError : public std::runtime_error {
 public:
  ContentError(std::string file, std::string path, const std::string& problem)
      : std::runtime_error(file + (path.empty() ? "" : " at " + path) + ": " + problem),
        file_(std::move(file)),
        path_(std::move(path)),
        problem_(problem) {}

  const std::string& File() const { return file_; }
  const std::string& Path() const { return path_; }
  // What is wrong, without the place.
  const std::string& Problem() const { return problem_; }

 private:
  std::string file_;
  std::string path_;
  std::string problem_;
};

}  // namespace content
