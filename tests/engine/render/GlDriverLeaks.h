#pragma once

// Mesa's software GL driver and SDL's D-Bus connection keep a few small allocations until the
// process ends, and the driver is unloaded before the leak check runs, which leaves those
// stacks without names. Tests that open a GL window call this first: it pins the driver in
// memory (RTLD_NODELETE) so LeakSanitizer can name it and the suppressions in
// GlDriverLeaks.cpp apply. Only driver and D-Bus allocations are suppressed, never our own.
void KeepGlDriverLoaded();
