#include "pickups/interactable_template_cache.h"

#include "engine/entity.h"
#include "engine/entity_template.h"
#include "engine/runtime.h"
#include "pickups/interactable.h"

namespace game {

const InteractableTemplateCache::Facts& InteractableTemplateCache::Of(
    const engine::EntityTemplate& source, engine::Entity& owner) {
  for (const auto& facts : known) {
    if (facts->source == &source) return *facts;
  }
  if (!holder) {
    engine::Entity& made = owner.CreateChild("TemplatePrototypes");
    made.SetActive(false);
    holder = &made;
  }
  engine::Runtime& runtime = owner.GetRuntime();
  engine::Entity& prototype = runtime.Instantiate(source, holder.Get());
  auto facts = std::make_unique<Facts>();
  facts->source = &source;
  if (const Interactable* interactable = prototype.GetComponentInChildren<Interactable>(true)) {
    facts->hasInteractable = true;
    facts->id = interactable->id;
    facts->type = typeid(*interactable);
  }
  runtime.Destroy(prototype);
  known.push_back(std::move(facts));
  return *known.back();
}

}  // namespace game
