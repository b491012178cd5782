// The bot's part in objective missions: with no soldier to shoot, it presses the
// HUD's ADVANCE button whenever it is offered, which carries the player along the
// route to the finish line or the bomb site and away from the blast.
#pragma once

class InGameGUI;

namespace bot::objective_play {

// The HUD widget to tap now (a path under the HUD object), or null.
const char* widget_to_tap(const InGameGUI& gui);

}  // namespace bot::objective_play
