/*
 * Answers from the list of learnt templates, matched by address, and builds a copy to inspect only
 * on a miss; an entry stays as long as the cache.
 */
#include "pickups/interactable_template_cache.h"

#include "engine/entity.h"
#include "engine/entity_template.h"
#include "pickups/interactable.h"

namespace game {

const InteractableTemplateCache::Facts& InteractableTemplateCache::Of(
    const engine::EntityTemplate& source, engine::Entity& owner) {
  for (const auto& facts : known) {
    if (facts->source == &source) return *facts;
  }
  // An owner gone takes its copies' holder along; the next one asking holds the new one.
  if (!prototypesOwner) {
    prototypes.emplace("TemplatePrototypes", &owner);
    prototypesOwner = &owner;
  }
  auto facts = std::make_unique<Facts>();
  facts->source = &source;
  prototypes->Inspect(source, [&](const engine::Entity& prototype) {
    if (const Interactable* interactable = prototype.GetComponentInChildren<Interactable>(true)) {
      facts->hasInteractable = true;
      facts->id = interactable->id;
      facts->type = typeid(*interactable);
    }
  });
  // A template without an interactable is stored too, with hasInteractable false, so it is not
  // built again on each question.
  known.push_back(std::move(facts));
  return *known.back();
}

}  // namespace game
