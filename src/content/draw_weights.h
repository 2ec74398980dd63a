#pragma once

#include <vector>

namespace content {

class JsonNode;

// The chance of one entry of a weighted draw: a number of 0 or more.
float ReadWeight(const JsonNode& node);
// The chances of one list: a draw among chances that add up to nothing, or beyond what a float
// holds, would never pick an entry.
void CheckWeights(const JsonNode& list, const std::vector<float>& weights);

}  // namespace content
