// The player's duck: each "DuckBehavior" message moves the player once, at a
// fixed speed, between the standing and the crouching point of the position it
// occupies; the assault movement refreshes both points at every arrival.
#pragma once
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
}

class DuckManager : public eng::Component {
public:
    static constexpr float arrive_distance = 0.1f;

    static void describe(eng::Describe<DuckManager>& d);
    void update() override;

    void DuckBehavior() { canUpdateRun = true; }
    void UpdateDuckPositions();
    bool GetIfDucking() const { return isDucking; }

    eng::ObjectRef objToDuck;
    eng::ObjectRef up, down;
    float speed = 5.0f;
    eng::Vec3 upPosition{0.0f}, downPosition{0.0f};
    bool isDucking = false;
    bool canUpdateRun = false;

private:
    eng::GameObject& moved_reference();
    bool warned_no_reference_ = false;
};
