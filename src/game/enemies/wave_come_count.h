// A marker carried by wave groups: how many times the wave comes. Kept as scene
// data; no game logic reads it.
#pragma once
#include "engine/component.h"

namespace eng {
template <class T>
class Describe;
}

class WaveComeCount : public eng::Component {
public:
    static void describe(eng::Describe<WaveComeCount>& d);
    int wave_come_count = 1;
};
