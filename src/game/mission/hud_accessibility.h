// The player's accessibility choices applied to a mission's HUD as it is laid out:
// the play HUD's elements mirrored left to right and scaled about their anchors, at
// run time over whatever rectangles the HUD scene gives them (so a changed HUD keeps
// working).
#pragma once
#include "game/state/accessibility.h"

namespace eng {
class GameObject;
}

namespace hud_access {

// The HUD parts laid out for the play (their direct elements are mirrored and scaled;
// a part that fills the screen hands this on to its children).
inline constexpr const char* play_parts[] = {"Controls", "HealthGauge", "ObjectivePanel", "Objectives"};

// Mirrors and scales the play HUD under `hud` as `o` asks; nothing when both are off.
void lay_out(eng::GameObject& hud, const accessibility::Options& o);

}  // namespace hud_access
