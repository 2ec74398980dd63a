/*
 * Settles play at creation, so the first frame can use it unchecked.
 */
#include "ui/initial_loading.h"

#include "engine/entity.h"

namespace game {

void InitialLoading::OnCreate() {
  if (!play) play = GetComponent<PlayLevel>();
}

void InitialLoading::OnFirstFrame() {
  play->Play();
}

}  // namespace game
