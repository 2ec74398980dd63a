/*
 * Loads the window's shared module at run time and passes the options to its entry function, whose
 * result becomes the caller's. A failed load or symbol lookup is reported on stderr and gives
 * NO_WINDOW.
 */
#include "window_module.h"

#include <dlfcn.h>

#include <cstdio>
#include <system_error>

#include "windowed_driver.h"

namespace app {

std::filesystem::path WindowModulePath() {
  std::error_code unknown;
  // With the error code, a link that cannot be read does not throw; the module is then sought in
  // the current directory.
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", unknown);
  return (unknown ? std::filesystem::path(".") : executable.parent_path()) / WINDOW_MODULE_FILE;
}

int RunWindowedFromModule(const Options& options) {
  const std::filesystem::path path = WindowModulePath();
  // Never closed: the GL and sound drivers it brings keep state until the process ends.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    std::fprintf(stderr, "The game window cannot open: its module %s cannot be loaded (%s).\n",
                 path.c_str(), dlerror());
    return NO_WINDOW;
  }
  auto entry = reinterpret_cast<WindowModuleEntry>(dlsym(module, WINDOW_MODULE_ENTRY));
  if (!entry) {
    std::fprintf(stderr, "The game window cannot open: %s has no %s (%s).\n", path.c_str(),
                 WINDOW_MODULE_ENTRY, dlerror());
    return NO_WINDOW;
  }
  return entry(options);
}

}  // namespace app
