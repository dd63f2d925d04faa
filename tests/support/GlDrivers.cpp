/*
 * Opens a fixed list of GL libraries once per process, through a static initialiser; RTLD_NODELETE
 * keeps them loaded, so the handles can be dropped.
 */
#include "tests/support/GlDrivers.h"

#include <dlfcn.h>

#include <initializer_list>

namespace waddle::test {

void keepGlDriversLoaded() {
  static const bool done = [] {
    for (const char* lib : {"libEGL.so.1", "libEGL_mesa.so.0", "libGLX.so.0", "libGLX_mesa.so.0", "libglapi.so.0",
                            "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "libLLVM-15.so.1"})
      dlopen(lib, RTLD_NOW | RTLD_NODELETE);
    return true;
  }();
  (void)done;
}

}  // namespace waddle::test
