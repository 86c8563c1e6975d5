/*
 * Lists the libraries whose leak reports are dropped and pins the software GL driver in memory
 * until exit.
 */
#include "GlDriverLeaks.h"

#include <dlfcn.h>
#include <initializer_list>

extern "C" const char* __lsan_default_suppressions();

// Read by LeakSanitizer at exit (a documented sanitizer hook).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:swrast_dri.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libLLVM\n";
}

void KeepGlDriverLoaded() {
    static bool done = false;
    if (done) return;
    // Set before the attempt, so a failed load isn't tried again on later calls.
    done = true;
    for (const char* path : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "swrast_dri.so"}) {
        if (dlopen(path, RTLD_LAZY | RTLD_NODELETE)) break;
    }
}
