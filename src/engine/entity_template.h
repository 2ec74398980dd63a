#pragma once

#include <functional>
#include <string>

namespace engine {

class Entity;

// A designer-authored entity description: a builder that fills a fresh root entity. Instantiating
// it names the copy after the template and runs its hooks only once the whole tree is built.
struct EntityTemplate {
  std::string name;
  std::function<void(Entity& root)> build;
};

}  // namespace engine
