/*
 * Spawns a grenade copy just in front of the view and gives it its starting velocity through its
 * thrown_grenade component.
 */
#include "game/mission/consumables/grenade_thrower.h"

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/world.h"
#include "game/mission/consumables/thrown_grenade.h"
#include "game/common/find_tagged.h"
#include "game/common/tags.h"

void grenade_thrower::describe(eng::Describe<grenade_thrower>& d) {
    d.field("grenade", &grenade_thrower::grenade);
    d.field("throw_speed", &grenade_thrower::throw_speed);
    d.field("lift", &grenade_thrower::lift);
    d.field("hand_distance", &grenade_thrower::hand_distance);
    d.method<&grenade_thrower::Grenade>("Grenade");
}

void grenade_thrower::Grenade() {
    if (!grenade) {
        eng::log_warning("grenade_thrower: no grenade template to throw");
        return;
    }
    // From the view when there is a camera, else from the thrower itself.
    eng::GameObject* camera = common::tagged(tags::main_camera);
    const eng::Transform& from = camera ? camera->transform() : transform();
    const eng::Vec3 aim = from.forward();
    eng::GameObject* thrown = eng::world().instantiate(grenade, from.position() + aim * hand_distance, from.rotation());
    if (!thrown) return;
    // The lift is added along world up whatever the aim: a level throw along z with the defaults
    // starts at (0, 4, 18). A copy without thrown_grenade still appears but gets no velocity here.
    if (thrown_grenade* flight = thrown->get_component<thrown_grenade>())
        flight->velocity = aim * throw_speed + eng::vec_up * lift;
}

MM_COMPONENT(grenade_thrower)
