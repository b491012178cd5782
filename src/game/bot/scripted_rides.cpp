#include "game/bot/scripted_rides.h"

#include "engine/object.h"
#include "engine/world.h"
#include "game/common/find_tagged.h"
#include "game/common/tags.h"

namespace bot {

// The fly-in rig exists until the hand-over; its parachute until the gun is back in hand.
bool scripted_start_running() {
    return common::tagged(tags::player_fly) || common::tagged(tags::parachute) || common::tagged(tags::cut_scene);
}

eng::Vec3 RideLead::ahead(const eng::GameObject& player) {
    const eng::Vec3 here = player.transform().position();
    const eng::Vec3 moved = seen_ ? here - last_ : eng::Vec3(0.0f);
    last_ = here;
    seen_ = true;
    const float dt = eng::delta_time();
    if (dt <= 0.0f) return eng::Vec3(0.0f);
    const eng::Vec3 velocity = moved / dt;
    if (eng::magnitude(velocity) < riding_speed) return eng::Vec3(0.0f);
    return velocity * lead_seconds;
}

}  // namespace bot
