#include "game/bot/scripted_rides.h"

#include "game/common/find_tagged.h"
#include "game/common/tags.h"

namespace bot {

// The fly-in rig exists until the hand-over; its parachute until the gun is back in hand.
bool scripted_start_running() {
    return common::tagged(tags::player_fly) || common::tagged(tags::parachute) || common::tagged(tags::cut_scene);
}

}  // namespace bot
