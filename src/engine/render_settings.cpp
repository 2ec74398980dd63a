/*
 * Fetches the current runtime's render settings, created on first use.
 */
#include "engine/render_settings.h"

#include "engine/runtime.h"

namespace engine {

RenderSettings& RenderSettings::Get() {
  return Runtime::Current().Module<RenderSettings>();
}

}  // namespace engine
