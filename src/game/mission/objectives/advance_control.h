// The HUD's advance button for missions with a route of firing points (the
// assault advance on the player): it is offered while the player stands at a
// point with another ahead, once the ground is secured (no soldier of either
// family standing or still to come). Pressing it moves the player on.
#pragma once
#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
}

class advance_control : public eng::Component {
public:
    static void describe(eng::Describe<advance_control>& d);
    void update() override;

    // The rule, without a scene: the player may move on from a route point.
    static bool may_advance(bool has_point_ahead, bool moving, int soldiers_standing, bool soldiers_to_come);

    eng::ObjectRef button;  // shown and hidden; its click calls the player's move_to_next_point
};
