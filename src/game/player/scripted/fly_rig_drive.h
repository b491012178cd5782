// Carries the fly-in rig forward along its own facing while its TowardsTarget
// flies; the rig's turning towards the landing target does the steering.
#pragma once
#include "engine/component.h"

namespace eng {
template <class T>
class Describe;
}

class fly_rig_drive : public eng::Component {
public:
    static void describe(eng::Describe<fly_rig_drive>& d);
    void update() override;

    float speed = 8.0f;  // units per second of game time
};
