#include "engine/screen.h"

#include "engine/runtime.h"

namespace engine {

Screen& Screen::Get() {
  return Runtime::Current().Module<Screen>();
}

}  // namespace engine
