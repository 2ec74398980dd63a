/*
 * Supplies a preset's goals by picking one of its collections anew on each call.
 */
#include "track/difficulty_setting.h"

#include "core/extension_methods.h"
#include "goals/requirement_collection.h"

namespace game {

const std::vector<Requirement*>& DifficultySetting::RandomRequirements() const {
  return ExtensionMethods::Random(requirementCollections)->requirements;
}

}  // namespace game
