#pragma once

#include <cstddef>

#include "content/content_error.h"
#include "content/content_problems.h"
#include "content/game_content.h"
#include "content/json_node.h"

namespace content {

// Reads every entry of a list with read(entry, index). An entry with a problem is noted and left
// out, so one mistake does not hide the ones after it.
template <class Read>
void ReadEachEntry(const JsonNode& list, GameContent& content, Read read) {
  const size_t size = list.Size();
  for (size_t i = 0; i < size; ++i) {
    try {
      read(list.At(i), i);
    } catch (const ContentProblems& problems) {
      for (const ContentError& problem : problems.Problems()) content.NoteProblem(problem);
    } catch (const ContentError& problem) {
      content.NoteProblem(problem);
    }
  }
}

}  // namespace content
