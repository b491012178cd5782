/*
 * Flies the camera object to the player and then destroys it. start_backing sets the flag that
 * update waits for; update moves the object until it is near or the player is gone, and both cases
 * end in finish_the_camera.
 */
#include "game/weapons/golden/go_back_to_player.h"

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/world.h"
#include "game/common/find_tagged.h"
#include "game/common/messages.h"
#include "game/common/tags.h"

void goBack_to_player::describe(eng::Describe<goBack_to_player>& d) {
    d.field("speed", &goBack_to_player::speed);
    d.method<&goBack_to_player::start_backing>(msg::start_backing);
    d.method<&goBack_to_player::finish_the_camera>("finish_the_camera");
}

void goBack_to_player::start() {
    if (eng::GameObject* player = common::tagged(tags::player)) player_trans = player->ref();
}

void goBack_to_player::start_backing(eng::ObjectRef target_to_look) {
    start_going_back = true;
    target_obj = target_to_look;
}

void goBack_to_player::update() {
    if (!start_going_back) return;
    const eng::GameObject* player = player_trans.get();
    if (!player) {
        // Nowhere to fly: the camera closes at once so the view is the player's again.
        if (!warned_) eng::log_warning("goBack_to_player on " + game_object().name() + ": no Player; the camera closes");
        warned_ = true;
        finish_the_camera();
        return;
    }
    eng::Transform& t = transform();
    // With the target gone the camera keeps its last rotation and flies on.
    if (const eng::GameObject* target = target_obj.get()) t.look_at(target->transform().position());
    const eng::Vec3 home = player->transform().position();
    // At 300 units per second and 60 frames a second a step is 5: from 12 away it goes to 7, then
    // to 2, which is within arrival_distance.
    t.set_position(eng::move_towards(t.position(), home, speed * eng::delta_time()));
    if (eng::distance(t.position(), home) < arrival_distance) finish_the_camera();
}

void goBack_to_player::finish_the_camera() {
    start_going_back = false;
    hud_.show();
    eng::destroy(game_object());
}

// Covers an object destroyed before it arrives, which would otherwise leave the HUD hidden; after
// finish_the_camera it is a second show.
void goBack_to_player::on_destroy() { hud_.show(); }

MM_COMPONENT(goBack_to_player)
