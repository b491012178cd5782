/*
 * Moves its object forward by speed times the frame time, 0.16 units at 0.02 seconds, but only
 * while the TowardsTarget beside it has its flag set.
 */
#include "game/player/scripted/fly_rig_drive.h"

#include "engine/describe.h"
#include "engine/object.h"
#include "engine/world.h"
#include "game/player/scripted/towards_target.h"

void fly_rig_drive::describe(eng::Describe<fly_rig_drive>& d) { d.field("speed", &fly_rig_drive::speed); }

void fly_rig_drive::update() {
    const TowardsTarget* rig = get_component<TowardsTarget>();
    if (!rig || !rig->flag) return;
    transform().translate(transform().forward() * (speed * eng::delta_time()));
}

MM_COMPONENT(fly_rig_drive)
