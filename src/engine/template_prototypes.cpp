/*
 * Instantiates templates under one inactive holder entity, which Holder makes on first need and
 * then reuses. Inspect builds a copy, shows it to the reader and destroys it; Build leaves the
 * copy to the caller.
 */
#include "engine/template_prototypes.h"

#include <utility>

#include "engine/entity.h"
#include "engine/entity_template.h"
#include "engine/errors.h"
#include "engine/runtime.h"

namespace engine {

TemplatePrototypes::TemplatePrototypes(std::string holderName, Entity* owner)
    : holderName_(std::move(holderName)), owner_(owner), owned_(owner != nullptr) {}

TemplatePrototypes::~TemplatePrototypes() {
  // An owned holder goes with its owner, and the runtime may already be gone.
  if (!owned_ && holder_ && Runtime::Exists()) Runtime::Current().Destroy(*holder_);
}

void TemplatePrototypes::Inspect(const EntityTemplate& source,
                                 const std::function<void(const Entity&)>& read) {
  Entity& copy = Build(source);
  read(copy);
  Runtime::Current().Destroy(copy);
}

Entity& TemplatePrototypes::Build(const EntityTemplate& source) {
  return Runtime::Current().Instantiate(source, &Holder());
}

Entity& TemplatePrototypes::Holder() {
  if (holder_) return *holder_;
  // owned_ tells an owner that has gone from one never given.
  if (owned_ && !owner_) throw InvalidOperationError("The owner of '" + holderName_ + "' is gone");
  Entity& made =
      owned_ ? owner_->CreateChild(holderName_) : Runtime::Current().CreateEntity(holderName_);
  // Must come before any copy is built beneath it, or the copy would wake.
  made.SetActive(false);
  holder_ = &made;
  return made;
}

}  // namespace engine
