#pragma once

#include <string>
#include <vector>

namespace engine {

// A short scripted demonstration in place of a filmed one: what happens at which second, for the
// front end to animate (a cube turning, a coin being taken). Steps are in time order, within the
// clip's length.
struct VideoClip {
  struct Step {
    float time = 0;      // seconds from the clip's start
    std::string action;  // what the front end shows, e.g. "turn_up", "collect_coin"
    std::string caption;
  };

  std::string id;
  std::string title;
  float length = 0;  // seconds
  std::vector<Step> steps;
};

}  // namespace engine
