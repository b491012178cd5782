/*
 * Registers the one wave number as a field, nothing more.
 */
#include "game/enemies/wave_come_count.h"

#include "engine/describe.h"

void WaveComeCount::describe(eng::Describe<WaveComeCount>& d) {
    d.field("wave_come_count", &WaveComeCount::wave_come_count);
}

MM_COMPONENT(WaveComeCount)
