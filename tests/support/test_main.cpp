#include <gtest/gtest.h>

#include "support/logged_errors.h"

// Every test program's entry: Google Test with the watch on logged errors.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new testing_support::LoggedErrorWatch);
  return RUN_ALL_TESTS();
}
