/*
 * Four independent components, of which three set an orientation or a parent once in start and do
 * nothing afterwards, while the last answers collisions.
 */
#include "game/vehicles/heli_scenery.h"

#include "engine/describe.h"
#include "engine/physics/collider.h"
#include "engine/world.h"
#include "game/common/find_tagged.h"
#include "game/common/messages.h"
#include "game/common/tags.h"

void heli_static_movement::start() { transform().set_rotation(eng::quat_identity); }

void heli_to_look::start() {
    // A scene with no such marker leaves the rotation as it was placed.
    if (const eng::GameObject* look = common::tagged("lookingpos")) transform().set_rotation(look->transform().rotation());
}

void go_into_heli::start() {
    if (eng::GameObject* heli = common::tagged("player_heli")) transform().set_parent(heli, true);
}

void heli_destroy_trigger::on_collision_enter(const eng::Collision& collision) {
    // The other object can be absent, so it is tested before its layer is read.
    const eng::GameObject* other = collision.game_object.get();
    if (other && other->layer() == rocket_layer) common::send_to_first_tagged(tags::interactive_sound, msg::play_blast_shot);
}

MM_COMPONENT(heli_static_movement)
MM_COMPONENT(heli_to_look)
MM_COMPONENT(go_into_heli)
MM_COMPONENT(heli_destroy_trigger)
