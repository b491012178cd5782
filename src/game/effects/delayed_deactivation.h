// Switches its own object off a set time after it was switched on (game time, so
// the wait rests while the game stands still): ends an opening cut-scene, a flash.
#pragma once
#include "engine/component.h"

namespace eng {
template <class T>
class Describe;
}

class delayed_deactivation : public eng::Component {
public:
    static void describe(eng::Describe<delayed_deactivation>& d);
    void on_enable() override;
    void update() override;

    float delay = 3.0f;  // seconds of game time after activation

private:
    float elapsed_ = 0.0f;
};
