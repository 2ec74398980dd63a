/*
 * Joins the problems of one load into a single error and its text.
 */
#include "content/content_problems.h"

#include <algorithm>
#include <utility>

namespace content {

// The base copies the first problem before the list is moved and sorted, so load order decides it.
ContentProblems::ContentProblems(std::vector<ContentError> problems)
    : ContentError(problems.empty() ? ContentError("", "", "no problem") : problems.front()),
      problems_(std::move(problems)) {
  std::stable_sort(
      problems_.begin(), problems_.end(),
      [](const ContentError& a, const ContentError& b) { return a.File() < b.File(); });
  for (const ContentError& problem : problems_) {
    if (!text_.empty()) text_ += '\n';
    text_ += problem.what();
  }
}

}  // namespace content
