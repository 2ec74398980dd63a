#pragma once

#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/object.h"
#include "engine/template_prototypes.h"

namespace engine {
class Entity;
struct EntityTemplate;
}  // namespace engine

namespace game {

// What interactable templates carry: the id and the exact kind of their first interactable,
// learnt once per template by building a copy where no hook runs and destroying it again.
class InteractableTemplateCache {
 public:
  struct Facts {
    const engine::EntityTemplate* source = nullptr;
    bool hasInteractable = false;
    std::string id;
    std::type_index type = typeid(void);
  };

  // The copy is built under an inactive child of the first `owner` asked with, made on first need.
  const Facts& Of(const engine::EntityTemplate& source, engine::Entity& owner);

 private:
  // Stable addresses: callers may hold a Facts while another template is learnt.
  std::vector<std::unique_ptr<Facts>> known;
  std::optional<engine::TemplatePrototypes> prototypes;
  engine::Ref<engine::Entity> prototypesOwner;
};

}  // namespace game
