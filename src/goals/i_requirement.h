#pragma once

namespace game {

// What the end of a run asks of a goal: whether it holds the run open, and whether it was met.
class IRequirement {
 public:
  virtual ~IRequirement() = default;
  virtual bool IsComplete() const = 0;
  virtual bool IsSuccess() const = 0;
};

}  // namespace game
