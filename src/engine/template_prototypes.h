#pragma once

#include <functional>
#include <string>

#include "engine/object.h"

namespace engine {

class Entity;
struct EntityTemplate;

// Learns what entity templates hold by building copies that stay asleep: under an inactive holder,
// so no hook of a copy ever runs and the copy never joins the frame.
class TemplatePrototypes {
 public:
  // The holder, named `holderName`, is made on first need: with an owner, as an inactive child of
  // it that lives as long as the owner; without one, as an inactive root of the active scene that
  // goes when this object does.
  explicit TemplatePrototypes(std::string holderName, Entity* owner = nullptr);
  ~TemplatePrototypes();
  TemplatePrototypes(const TemplatePrototypes&) = delete;
  TemplatePrototypes& operator=(const TemplatePrototypes&) = delete;

  // Builds a copy, lets `read` look at it, and destroys it at the end of the frame.
  void Inspect(const EntityTemplate& source, const std::function<void(const Entity&)>& read);
  // A sleeping copy for the caller to take parts out of; destroying it is the caller's.
  Entity& Build(const EntityTemplate& source);

 private:
  Entity& Holder();

  std::string holderName_;
  Ref<Entity> owner_;
  bool owned_ = false;  // the holder belongs to the owner, not to this object
  Ref<Entity> holder_;
};

}  // namespace engine
