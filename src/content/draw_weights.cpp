/*
 * Checks the chances of a weighted draw in two steps: each one as it is read, then the sum of the
 * list.
 */
#include "content/draw_weights.h"

#include <cmath>

#include "content/json_node.h"

namespace content {

float ReadWeight(const JsonNode& node) {
  const float weight = node.Float();
  if (weight < 0) node.Fail("a chance is 0 or more");
  return weight;
}

void CheckWeights(const JsonNode& list, const std::vector<float>& weights) {
  float total = 0;
  for (float weight : weights) total += weight;
  // Finite chances can still overflow together: 3e38 + 3e38 is beyond a float and becomes
  // infinity.
  if (!std::isfinite(total)) list.Fail("the chances add up to more than the game can hold");
  if (!weights.empty() && total <= 0) list.Fail("every chance is 0, so nothing could be drawn");
}

}  // namespace content
