// Statics of game classes live for the whole run, like the game's globals.
// Each class registers how to restore its program-start values, so a test (or
// a fresh runner) can start from a clean slate with reset_statics().
#pragma once
#include <functional>

namespace eng {

void register_statics(void (*reset)());
void reset_statics();

struct StaticsRegistrar {
    explicit StaticsRegistrar(void (*reset)()) { register_statics(reset); }
};

}  // namespace eng

// MM_STATICS(fn) in a .cpp registers a function that restores that file's statics.
#define MM_STATICS(fn) \
    static const ::eng::StaticsRegistrar MM_STATICS_CONCAT(mm_statics_registrar_, __COUNTER__){fn};
#define MM_STATICS_CONCAT_INNER(a, b) a##b
#define MM_STATICS_CONCAT(a, b) MM_STATICS_CONCAT_INNER(a, b)
