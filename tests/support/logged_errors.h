#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/log.h"

namespace testing_support {

// Declares that the Error lines written while it is alive are what the test is about; the test
// checks them itself (an engine::LogCapture does that). A capture alone declares nothing: fixtures
// keep one for the warnings they read, and an error there is still a fault.
class ExpectErrors {
 public:
  ExpectErrors();
  ~ExpectErrors();
  ExpectErrors(const ExpectErrors&) = delete;
  ExpectErrors& operator=(const ExpectErrors&) = delete;
};

// Fails a test for every Error line logged while it ran (its fixture's set-up and tear-down
// included) that no ExpectErrors covered.
class LoggedErrorWatch : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo& test) override;
  void OnTestEnd(const ::testing::TestInfo& test) override;
};

}  // namespace testing_support
