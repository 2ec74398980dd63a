/*
 * Holds the root entities of a scene with its name and build index; Runtime and SceneManager use
 * their friend access to add, wake and destroy roots.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Entity;
class Runtime;

// The entities of one loaded scene, owned as root entities.
class Scene {
 public:
  Scene(Runtime& runtime, std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  int BuildIndex() const { return buildIndex_; }
  Runtime& GetRuntime() const { return *runtime_; }
  Entity& CreateEntity(std::string name);
  int RootCount() const { return static_cast<int>(roots_.size()); }
  // Throws for an index out of range, a negative one included.
  Entity& GetRoot(int index) const { return *roots_.at(index); }
  bool IsBuilding() const { return building_; }

 private:
  friend class Entity;
  friend class Runtime;
  friend class SceneManager;
  Runtime* runtime_;
  std::string name_;
  int buildIndex_;
  std::vector<std::unique_ptr<Entity>> roots_;
  // Set while the scene's builder runs, to keep new roots dormant.
  bool building_ = false;
};

}  // namespace engine
