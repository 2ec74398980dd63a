#pragma once

#include "engine/component.h"
#include "engine/entity_template.h"
#include "engine/object.h"

namespace engine {
class Entity;
}

namespace platform {

// Opens its template as a popup under its own entity and remembers the popup it opened last.
class PopupOpenerWidget : public engine::Component {
 public:
  virtual ~PopupOpenerWidget() = default;

  // The opener's own template; designer-set.
  const engine::EntityTemplate* popupTemplate = nullptr;

  // Creates the template under this entity and opens its popup widget. Nothing without a template.
  virtual void OpenPopup();
  // The popup opened last, or none once it is destroyed.
  engine::Entity* LastPopup() const { return lastPopup.Get(); }

 protected:
  engine::Ref<engine::Entity> lastPopup;
};

}  // namespace platform
