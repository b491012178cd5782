// The bot's part in objective missions: with no soldier to shoot, it presses the
// HUD's ADVANCE button whenever it is offered, which carries the player along the
// route to the finish line or the bomb site and away from the blast; while the
// planted bomb ticks it watches the building it will bring down, and its fall.
#pragma once
#include <optional>

#include "engine/math.h"

class InGameGUI;

namespace bot::objective_play {

// The HUD widget to tap now (a path under the HUD object), or null.
const char* widget_to_tap(const InGameGUI& gui);
// Where to look while there is nothing to shoot, if anywhere: the building the ticking
// bomb will bring down, and after the blast the place where it stood.
class Watch {
public:
    std::optional<eng::Vec3> point();

private:
    std::optional<eng::Vec3> building_;
};

}  // namespace bot::objective_play
