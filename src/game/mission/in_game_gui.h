// The mission scene's screen controller. This first cut holds the run mode,
// the in-play controls that come and go together and the fire permission;
// buttons, gauges and the end panels join it later.
#pragma once
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace eng {
template <class T>
class Describe;
}

class InGameGUI : public eng::Component {
public:
    static void describe(eng::Describe<InGameGUI>& d);

    // -1 before the start button, 0 playing, 1 paused, 2 ended.
    int Mode = -1;
    std::vector<eng::ObjectRef> objs_to_disable;  // the in-play controls
    bool can_fire = false;

    void enable_para_objs();
    void disable_para_objs();
    // After 0.3 s of game time the player may fire.
    eng::Routine permit_to_fire();

private:
    void set_para_objs_active(bool on);
};
