// The assault advance's firing points as a fight (on the mission's environment):
// a point's wave comes out when the player arrives there, the player's duck points
// are that point's own, and the ADVANCE button shows once no soldier is left
// standing and none is still to come; tapping it carries the player on to the
// next point. The last point's wave cleared wins the mission, as any last wave does.
#pragma once
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
}
class AssaultAdvance;
class Wave_manager;

class assault_points : public eng::Component {
public:
    static void describe(eng::Describe<assault_points>& d);
    void start() override;
    void update() override;

    // The ADVANCE button: on to the next point, when one is offered.
    void advance();
    // Whether the player stands at a cleared point with another one ahead.
    bool advance_offered() const;

    eng::ObjectRef advance_button;  // shown while an advance is offered
    // One entry per firing point, in route order: an object holding that point's duck points
    // as children of these names:
    std::vector<eng::ObjectRef> duck_points;

    static constexpr const char* duck_up_name = "DuckUp";
    static constexpr const char* duck_down_name = "DuckDown";

private:
    AssaultAdvance* mover() const;
    void take_duck_points(const AssaultAdvance& m);
    void release_wave_on_arrival(const AssaultAdvance& m);
    void show_button(bool on);

    eng::Ref<Wave_manager> waves_;
    eng::Ref<AssaultAdvance> mover_;
    int duck_point_ = -1;  // the route point whose duck points the player has
};
