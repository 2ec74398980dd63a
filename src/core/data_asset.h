#pragma once

#include <string>

namespace game {

// A designer-authored record loaded with the content and shared by reference. Saves refer to it
// by its id, which is unique across all content.
class DataAsset {
 public:
  virtual ~DataAsset() = default;

  std::string id;
};

}  // namespace game
