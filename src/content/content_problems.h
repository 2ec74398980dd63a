#pragma once

#include <string>
#include <vector>

#include "content/content_error.h"

namespace content {

// Every problem one load of the content found, so a designer fixes them all in one go: what()
// lists them sorted by file, then in the order found, one a line. As a ContentError it is the
// first problem found, which is often the cause of the others, as files load in the order they
// build on each other.
class ContentProblems : public ContentError {
 public:
  explicit ContentProblems(std::vector<ContentError> problems);

  const char* what() const noexcept override { return text_.c_str(); }
  const std::vector<ContentError>& Problems() const { return problems_; }
  std::string FirstFound() const { return std::runtime_error::what(); }

 private:
  std::vector<ContentError> problems_;
  std::string text_;
};

}  // namespace content
