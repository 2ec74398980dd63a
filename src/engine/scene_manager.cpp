/*
 * Queues scene loads and carries them out one at a time when the runtime calls ProcessRequests
 * late in a frame. A switch destroys the active scene's roots, builds the new scene with its roots
 * dormant, wakes them and then raises the events. The kept scene stays in place throughout.
 */
#include "engine/scene_manager.h"

#include <fmt/format.h>
#include <algorithm>
#include <vector>

#include "engine/entity.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene.h"

namespace engine {

SceneManager::SceneManager(Runtime& runtime)
    : runtime_(runtime),
      active_(std::make_unique<Scene>(runtime, "", -1)),
      kept_(std::make_unique<Scene>(runtime, "KeepAcrossSceneLoads", -1)) {}

SceneManager::~SceneManager() = default;

void SceneManager::SetBuildList(std::vector<SceneDefinition> scenes) {
  buildList_ = std::move(scenes);
}

int SceneManager::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < buildList_.size(); ++i) {
    if (buildList_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

std::shared_ptr<SceneLoad> SceneManager::Request(int index, bool background) {
  if (index < 0 || index >= SceneCount()) {
    Log::Error(fmt::format("Scene {} is not in the build list ({} scenes)", index, SceneCount()));
    return nullptr;
  }
  auto load = std::make_shared<SceneLoad>();
  load->sceneIndex_ = index;
  load->background_ = background;
  requests_.push_back(load);
  return load;
}

void SceneManager::LoadScene(int index) {
  Request(index, false);
}

void SceneManager::LoadScene(std::string_view name) {
  int index = IndexOf(name);
  if (index < 0) {
    Log::Error(fmt::format("Scene '{}' is not in the build list", name));
    return;
  }
  Request(index, false);
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(int index) {
  return Request(index, true);
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(std::string_view name) {
  int index = IndexOf(name);
  if (index < 0) {
    Log::Error(fmt::format("Scene '{}' is not in the build list", name));
    return nullptr;
  }
  return Request(index, true);
}

void SceneManager::ProcessRequests() {
  // Just the front request advances, so a background load held back by allowSceneActivation also
  // holds back those queued behind it.
  if (requests_.empty()) return;
  SceneLoad& load = *requests_.front();
  if (load.background_) {
    ++load.framesLoading_;
    // With backgroundLoadFrames at 4, progress goes 0.225, 0.45, 0.675, 0.9, and the fourth call
    // may switch. The max keeps a setting of 0 from dividing by zero.
    load.progress_ = std::min(0.9f, 0.9f * static_cast<float>(load.framesLoading_) /
                                        static_cast<float>(std::max(1, backgroundLoadFrames)));
    if (load.progress_ < 0.9f || !load.allowSceneActivation) return;
  }
  // This copy keeps the load alive once it is popped, and popping first lets hooks queue further
  // loads during the switch.
  std::shared_ptr<SceneLoad> done = requests_.front();
  requests_.pop_front();
  Switch(done->sceneIndex_);
  done->progress_ = 1;
  done->done_ = true;
}

void SceneManager::Switch(int index) {
  SceneInfo oldInfo{active_->Name(), active_->BuildIndex()};
  while (active_->RootCount() > 0) runtime_.DestroyNow(active_->GetRoot(0));
  sceneUnloaded.Raise(oldInfo);

  const SceneDefinition& definition = buildList_[index];
  // The new scene is active before its builder runs, so entities created through the runtime land
  // in it as well.
  active_ = std::make_unique<Scene>(runtime_, definition.name, index);
  active_->building_ = true;
  try {
    if (definition.build) definition.build(*active_);
  } catch (const std::exception& failure) {
    Log::Error(fmt::format("Building scene '{}' failed: {}", definition.name, failure.what()));
  }
  active_->building_ = false;
  // Roots built by the builder wake in order, also those it kept across loads; roots that their
  // hooks create are awake already. Listed first: a waking root may move itself into the kept
  // scene (a service keeping itself in OnCreate), which would shift the roots under an index.
  std::vector<Ref<Entity>> dormant;
  for (Scene* scene : {active_.get(), kept_.get()}) {
    for (int i = 0; i < scene->RootCount(); ++i) {
      Entity& root = scene->GetRoot(i);
      if (root.dormant_) dormant.emplace_back(&root);
    }
  }
  for (const Ref<Entity>& waking : dormant) {
    Entity* root = waking.Get();
    // Hooks of a root woken earlier may have destroyed this one, woken it or asked for its
    // destruction.
    if (!root || !root->dormant_ || root->destroyRequested_) continue;
    root->dormant_ = false;
    runtime_.UpdateActivation(*root);
  }
  SceneInfo newInfo{active_->Name(), active_->BuildIndex()};
  // By now the new roots have had OnCreate and OnEnable, while their OnFirstFrame waits for the
  // next frame.
  activeSceneChanged.Raise(oldInfo, newInfo);
  sceneLoaded.Raise(newInfo);
}

void SceneManager::DestroyAll() {
  // Pending loads are dropped, and the kept scene goes last, so its entities are still there for
  // the active scene's destroy hooks.
  requests_.clear();
  while (active_->RootCount() > 0) runtime_.DestroyNow(active_->GetRoot(0));
  while (kept_->RootCount() > 0) runtime_.DestroyNow(kept_->GetRoot(0));
}

}  // namespace engine
