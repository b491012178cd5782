// The time limit of a finish-line mission (on its environment): it sets the
// scene's countdown to the mission's seconds when play starts, and when the
// countdown runs out before the finish is reached the mission is lost.
#pragma once
#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
}
class time_controller;

class finish_deadline : public eng::Component {
public:
    static void describe(eng::Describe<finish_deadline>& d);
    void start() override;
    void update() override;

    // Whether a countdown with this much time left has run out.
    static bool ran_out(float seconds_left) { return seconds_left <= 0.0f; }

    float seconds = 120.0f;  // the time the player has to reach the finish
    eng::Ref<time_controller> countdown;
    bool reported = false;  // the loss has been reported
};
