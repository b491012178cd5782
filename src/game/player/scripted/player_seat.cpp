/*
 * Attaches the player to this object once, at start, or logs a warning and changes nothing when no
 * player is found.
 */
#include "game/player/scripted/player_seat.h"

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/object.h"
#include "game/common/find_tagged.h"
#include "game/common/tags.h"

void player_seat::describe(eng::Describe<player_seat>&) {}

void player_seat::start() {
    eng::GameObject* player = common::tagged(tags::player);
    if (!player) {
        eng::log_warning("player_seat on " + game_object().name() + ": no object tagged \"Player\"; nobody rides");
        return;
    }
    // Parenting comes first because the zero position and identity rotation are relative to the
    // seat.
    player->transform().set_parent(&game_object(), false);
    player->transform().set_local_position(eng::Vec3(0.0f));
    player->transform().set_local_rotation(eng::quat_identity);
}

MM_COMPONENT(player_seat)
