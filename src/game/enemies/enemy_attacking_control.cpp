/*
 * Turns a ground soldier from patrolling to attacking, either because it finds the player near or
 * because another soldier alerts it. Both ways end in begin_attack(), which enables the attack
 * component and disables the patrol. Only check_player() goes on to alert others, so an alerted
 * soldier does not pass the message along. i_am_alarmed is not cleared here, so each soldier makes
 * the switch once, even after player_find() clears find_player.
 */
#include "game/enemies/enemy_attacking_control.h"

#include <vector>

#include "engine/anim/animator.h"
#include "engine/describe.h"
#include "game/enemies/ground_soldier_attack.h"
#include "game/enemies/enemy_common.h"
#include "game/enemies/patrol_movement.h"
#include "game/common/tags.h"

namespace {
const eng::Name soldier_tag = tags::enemy_soldier;
}

void Enemy_Attacking_Control::describe(eng::Describe<Enemy_Attacking_Control>& d) {
    d.field("search_distance", &Enemy_Attacking_Control::search_distance);
    d.field("alarming_distacne", &Enemy_Attacking_Control::alarming_distacne);
    d.method<&Enemy_Attacking_Control::player_find>("player_find");
    d.method<&Enemy_Attacking_Control::start_attack_dis>("start_attack_dis");
}

void Enemy_Attacking_Control::start() {
    static const eng::Name player_tag = tags::player;
    player = eng::ObjectRef(enemies::tagged(player_tag));
    enemy_attack = eng::Ref<ground_soldier_attack>(get_component<ground_soldier_attack>());
}

void Enemy_Attacking_Control::update() {
    // The counter runs from 0 to 31 and the check falls on the 32nd frame.
    if (update_counter < check_every - 1) {
        ++update_counter;
        return;
    }
    update_counter = 0;
    check_player();
}

bool Enemy_Attacking_Control::soldier_dead() const {
    static const eng::Name dead_tag = tags::dead_soldier;
    return game_object().compare_tag(dead_tag);
}

void Enemy_Attacking_Control::check_player() {
    eng::GameObject* p = player.get();
    if (!p || soldier_dead()) return;
    distance = eng::distance(transform().position(), p->transform().position());
    if (distance > search_distance || find_player || i_am_alarmed) return;
    // Must come before the alert: the tag search can return this soldier too, and i_am_alarmed
    // then makes its own message do nothing.
    begin_attack();
    alert_soldiers_around();
}

void Enemy_Attacking_Control::start_attack_dis() {
    if (i_am_alarmed || soldier_dead()) return;
    begin_attack();
}

void Enemy_Attacking_Control::begin_attack() {
    find_player = true;
    i_am_alarmed = true;
    ground_soldier_attack* attack = enemy_attack.get();
    if (attack) attack->set_enabled(true);
    if (ground_patrol_movement* patrol = get_component<ground_patrol_movement>()) patrol->set_enabled(false);
    // player_is_near marks an attack already under way, so "Idle" is cleared only on the first
    // switch.
    if (!attack || attack->player_is_near) return;
    attack->player_is_near = true;
    static const eng::Name idle("Idle");
    if (eng::Animator* a = enemies::first_animator(game_object())) a->set_bool(idle, false);
}

void Enemy_Attacking_Control::alert_soldiers_around() {
    // The list is shared by all soldiers and reused between calls. start_attack_dis() does not
    // come back here, so it does not refill the list during the loop.
    static std::vector<eng::ObjectRef> soldiers;
    eng::world().find_all_with_tag(soldier_tag, soldiers);
    static const eng::Name message("start_attack_dis");
    const eng::Vec3 here = transform().position();
    for (const eng::ObjectRef& ref : soldiers) {
        eng::GameObject* s = ref.get();
        if (s && eng::distance(s->transform().position(), here) <= alarming_distacne) s->send_message(message);
    }
}

MM_COMPONENT(Enemy_Attacking_Control)
