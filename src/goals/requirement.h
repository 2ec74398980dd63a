#pragma once

#include "core/data_asset.h"

namespace game {

// A level goal, a data asset. Goals are filled in by the goal code.
class Requirement : public DataAsset {};

}  // namespace game
