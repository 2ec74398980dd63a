/*
 * Activates the shop entity on creation and deactivates it 0.02 seconds later.
 */
#include "ui/object_toggler.h"

#include "engine/entity.h"

namespace game {

void ObjectToggler::OnCreate() {
  StartTask(CO_Toggle());
}

engine::Task ObjectToggler::CO_Toggle() {
  if (engine::Entity* view = shop.Get()) view->SetActive(true);
  co_await engine::WaitSeconds(SHOWN_SECONDS);
  // Fetched again, as the entity may have gone during the wait.
  if (engine::Entity* view = shop.Get()) view->SetActive(false);
}

}  // namespace game
