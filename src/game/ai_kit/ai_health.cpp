/*
 * Turns damage messages into lost health and, once, into a death. The entry points pass a number
 * to TakeDamage(int), which alerts, subtracts and shows blood, then calls die() when health runs
 * out; one_time keeps that from happening twice. A rocket death instead runs as a routine that
 * damages tagged soldiers around it. The AIBehaviour is looked up at each use and may be absent.
 */
#include "game/ai_kit/ai_health.h"

#include <vector>

#include "engine/describe.h"
#include "engine/world.h"
#include "game/ai_kit/ai_behaviour.h"
#include "game/common/find_tagged.h"
#include "game/common/run_state.h"
#include "game/common/tags.h"
#include "game/common/messages.h"

namespace Korvane {

namespace {
const eng::Name kit_tag = tags::ai;
}

void AIHealth::describe(eng::Describe<AIHealth>& d) {
    d.field("health", &AIHealth::health);
    d.field("maxHealth", &AIHealth::maxHealth);
    d.method<&AIHealth::take_damage_message>(msg::TakeDamage);
    d.method<&AIHealth::damage_is>(msg::damage_is);
    d.method<&AIHealth::die_with_air_strike>("die_with_air_strike");
    d.method<&AIHealth::give_air_strike_damage>("give_air_strike_damage");
    d.method<&AIHealth::die_with_rocket>("die_with_rocket");
}

void AIHealth::awake() {
    // Set when the soldier appears, so a hit in its very first frame finds it alive.
    health = maxHealth = health_for_mission(run::level_no);
}

AIBehaviour* AIHealth::behaviour() const { return get_component<AIBehaviour>(); }

// The place and direction of the hit are not used, and the cast drops the fraction, so 12.9 takes
// 12.
void AIHealth::TakeDamage(eng::Vec3, eng::Vec3, float damage) { TakeDamage(static_cast<int>(damage)); }

void AIHealth::TakeDamage(int damage) {
    AIBehaviour* b = behaviour();
    if (b && !b->I_am_Alerted) b->alert_condition();
    health -= damage;
    if (b) b->blood_effect();
    // Health of exactly 0 is death. Later hits still lower health and show blood, but one_time
    // stops them here.
    if (health > 0 || one_time) return;
    die();
}

void AIHealth::die() {
    // Set before anything else, so damage arriving while the death is handled cannot count a
    // second kill.
    one_time = true;
    // Retagged before the ragdoll replaces it: outside a frame the soldier goes at once.
    game_object().set_tag(tags::dead_soldier);
    ++run::soldier_killed;
    if (AIBehaviour* b = behaviour()) b->create_ragdoll();
    else eng::destroy(game_object());
    common::send_to_first_tagged(tags::interactive_sound, msg::enemy_die_play);
    // Sent last, when the tag and the kill count already show this death.
    common::send_to_first_tagged(tags::env, msg::CheckForWaves);
}

void AIHealth::die_with_air_strike() {
    game_object().send_message(msg::airstrike_explosion);
    if (AIBehaviour* b = behaviour()) b->blood_effect();
    TakeDamage(10000);
}

void AIHealth::die_with_rocket() {
    game_object().send_message(msg::airstrike_explosion);
    if (AIBehaviour* b = behaviour()) b->blood_effect();
    start_routine(rocket_blast());
}

eng::Routine AIHealth::rocket_blast() {
    co_await eng::next_frame();
    const eng::Vec3 at = transform().position();
    std::vector<eng::ObjectRef> soldiers;
    eng::world().find_all_with_tag(kit_tag, soldiers);
    for (const eng::ObjectRef& ref : soldiers) {
        eng::GameObject* s = ref.get();
        // References are resolved one by one because a hit may remove soldiers later in the list.
        // This soldier is at distance 0, so it is hit too if it carries the tag.
        if (s && eng::distance(s->transform().position(), at) < rocket_blast_radius)
            s->send_message(msg::TakeDamage, 1000.0f);
    }
    // Searched again because die() retags its soldier: those killed by the blast drop out, and
    // only soldiers still tagged are told to shoot.
    eng::world().find_all_with_tag(kit_tag, soldiers);
    for (const eng::ObjectRef& ref : soldiers)
        if (eng::GameObject* s = ref.get()) s->send_message(msg::start_shooting);
    common::send_to_first_tagged(tags::interactive_sound, msg::barrel_shot_sound);
    eng::destroy(game_object());
}

}  // namespace Korvane

MM_COMPONENT_NAMED(Korvane::AIHealth, "AIHealth")
