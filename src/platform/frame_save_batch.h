#pragma once

#include "engine/runtime_module.h"

namespace engine {
class Runtime;
}

namespace platform {

class BatchingSaveStore;

// Makes each frame's saves one commit: the store's batch opens as the frame begins and commits at
// its very end, after the scene load, so no frame of play waits on the disk more than once.
class FrameSaveBatch final : public engine::RuntimeModule {
 public:
  explicit FrameSaveBatch(engine::Runtime&) {}
  // Commits a batch left open by a frame that did not end.
  ~FrameSaveBatch() override;

  // The store whose saves are batched from the next frame on; none stops batching. The store must
  // outlive the runtime or the next call.
  void Use(BatchingSaveStore* store);
  void OnFrameStage(engine::FrameStage stage) override;

 private:
  void Commit();

  BatchingSaveStore* store_ = nullptr;
  bool open_ = false;
};

}  // namespace platform
