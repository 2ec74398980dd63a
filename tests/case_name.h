#pragma once

#include <gtest/gtest.h>

#include <string>

namespace game {

// Names parameterised cases after their `name` field.
struct CaseName {
  template <class P>
  std::string operator()(const ::testing::TestParamInfo<P>& testParam) const {
    return testParam.param.name;
  }
};

}  // namespace game
