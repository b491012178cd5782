// The player's duck: each "DuckBehavior" message moves the player once, at a
// fixed speed, between the standing and the crouching point of the position it
// occupies; the assault movement refreshes both points at every arrival. Where
// nothing ever refreshes them (a mission without duck points) the player ducks
// in place: down by the points' height difference, and back up to where it stood.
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
    // How far the view goes down in place when the points give no height difference.
    static constexpr float default_duck_depth = 0.9f;

    static void describe(eng::Describe<DuckManager>& d);
    void update() override;

    void DuckBehavior();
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
    bool ducks_in_place() const;
    void take_points_in_place();
    float duck_depth() const;
    bool points_refreshed_ = false;
    bool in_place_ = false;
    bool warned_no_reference_ = false;
};
