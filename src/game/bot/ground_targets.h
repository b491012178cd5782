// The bot's part in missions with ground targets: it shoots the barrels on the
// enemy truck once the truck is the threat, walks to the security terminal when
// it is offered, keeps still while the hack holds the view and then shoots out
// the tower's sirens before the escape clock runs down.
#pragma once
#include "engine/math.h"

namespace eng {
class GameObject;
}

namespace bot::ground_targets {

// A truck nearer its fail point than this is shot at before any soldier; farther away it
// waits until the soldiers are down.
inline constexpr float truck_threat_distance = 70.0f;
// The finger that presses the terminal's button (apart from the bot's other fingers).
inline constexpr int button_finger = 21;

// The target that outranks the soldiers now, or null: a sounding siren, or a barrel
// on a truck that is the threat (near its fail point, or no soldier is left standing
// and none is on his way).
eng::GameObject* urgent_target(eng::Vec3 eye, bool soldiers_standing);

// Presses the terminal's button when it is offered. True while the walk to the
// terminal or its hack holds the player: the bot then leaves every control alone.
bool busy_with_terminal();

}  // namespace bot::ground_targets
