#include "platform/frame_save_batch.h"

#include <string>

#include "engine/log.h"
#include "platform/batching_save_store.h"

namespace platform {

FrameSaveBatch::~FrameSaveBatch() {
  Commit();
}

void FrameSaveBatch::Use(BatchingSaveStore* store) {
  Commit();
  store_ = store;
}

void FrameSaveBatch::OnFrameStage(engine::FrameStage stage) {
  if (!store_) return;
  if (stage == engine::FrameStage::Begin) {
    Commit();  // a frame that threw out of its step left its batch open
    store_->BeginBatch();
    open_ = true;
  } else if (stage == engine::FrameStage::End) {
    Commit();
  }
}

void FrameSaveBatch::Commit() {
  if (!open_) return;
  open_ = false;
  try {
    store_->EndBatch();
  } catch (const SaveError& failure) {
    // The store below reports to the player what it could not keep; the frame loop goes on.
    engine::Log::Error(std::string("The frame's saves could not be committed: ") + failure.what());
  }
}

}  // namespace platform
