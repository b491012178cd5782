// What the bot does about the scripted starts of a mission: while the fly-in is in
// the air or landing, or the opening cut-scene plays, a player has nothing to aim
// at and no gun in hand, so the bot keeps its fingers off the screen and waits.
#pragma once

namespace bot {

// A fly-in, its landing or an opening cut-scene is still running.
bool scripted_start_running();

}  // namespace bot
