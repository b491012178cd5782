/*
 * Turns a held F key into one fire message per frame for whichever object gun_is last stored, so
 * any limit on the rate of fire is up to the receiver. Switch requests take another path, to the
 * player object that start looks up by tag. Either message is dropped while its reference is
 * empty.
 */
#include "game/assault/gun_fire.h"

#include "engine/describe.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "game/common/find_tagged.h"
#include "game/common/messages.h"
#include "game/common/tags.h"

void Gun_fire::describe(eng::Describe<Gun_fire>& d) {
    d.field("active_gun", &Gun_fire::active_gun);
    d.field("is_Auto", &Gun_fire::is_Auto);
    d.method<&Gun_fire::Fire>(msg::Fire);
    d.method<&Gun_fire::switch_weapon>(msg::switch_weapon);
    d.method<&Gun_fire::gun_is>("gun_is");
    d.method<&Gun_fire::state_is>("state_is");
    d.method<&Gun_fire::send_message_to_fire>("send_message_to_fire");
}

void Gun_fire::start() {
    eng::GameObject* p = common::tagged(tags::player);
    if (!p) eng::log_warning("Gun_fire on " + game_object().name() + ": no object tagged Player");
    // Looked up only here, so a player object tagged later is not picked up.
    player = p ? p->ref() : eng::ObjectRef();
}

void Gun_fire::update() {
    if (eng::input().key_held(eng::Key::f)) Fire();
}

void Gun_fire::Fire() {
    if (eng::GameObject* gun = active_gun.get()) gun->send_message(msg::Fire);
}

void Gun_fire::switch_weapon() {
    if (eng::GameObject* p = player.get()) p->send_message(msg::switch_weapon);
}

MM_COMPONENT(Gun_fire)
