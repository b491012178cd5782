/*
 * Explodes scene objects in two stages: effects and wrecks appear at once, then a blast routine
 * one frame later hurts what is near and destroys the object. on_barrel_explode serves barrels,
 * tanks and other targets, chosen by flags, and its blast reaches objects tagged "AI".
 * chain_reaction_barrel reaches enemy soldiers and vehicles and sets off neighbouring barrels.
 * Each class sets a flag before starting its routine, so hits that arrive during the wait change
 * nothing.
 */
#include "game/enemies/barrels.h"

#include <cmath>
#include <string>

#include "engine/camera_shake.h"
#include "engine/describe.h"
#include "engine/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/world.h"
#include "game/enemies/enemy_common.h"
#include "game/common/tags.h"
#include "game/common/messages.h"

namespace {
const eng::Name voice_tag = tags::interactive_sound;
const eng::Name barrel_sound("barrel_shot_sound");

// Calls f(object, distance) for every active object with the tag. The list is
// taken first, so f may destroy or retag what it is given.
template <class F>
void for_each_tagged(const char* tag, eng::Vec3 from, F&& f) {
    // References are resolved one at a time, so an object that is gone by its turn is skipped.
    std::vector<eng::ObjectRef> found;
    eng::world().find_all_with_tag(eng::Name(tag), found);
    for (const eng::ObjectRef& ref : found)
        if (eng::GameObject* o = ref.get()) f(*o, eng::distance(o->transform().position(), from));
}

void shake_main_camera() {
    eng::GameObject* cam = enemies::tagged(tags::main_camera);
    if (eng::CameraShake* shake = cam ? cam->get_component<eng::CameraShake>() : nullptr) shake->shake();
}
}  // namespace

// ---------------------------------------------------------------- on_barrel_explode

void on_barrel_explode::describe(eng::Describe<on_barrel_explode>& d) {
    d.field("is_barrel", &on_barrel_explode::is_barrel);
    d.field("is_other", &on_barrel_explode::is_other);
    d.field("is_tank", &on_barrel_explode::is_tank);
    d.field("destroy_prefab", &on_barrel_explode::destroy_prefab);
    d.field("explosion_particles", &on_barrel_explode::explosion_particles);
    d.field("explode_points", &on_barrel_explode::explode_points);
    d.field("min_explode_distance", &on_barrel_explode::min_explode_distance);
    d.field("max_explode_distance", &on_barrel_explode::max_explode_distance);
    d.field("overall_damage", &on_barrel_explode::overall_damage);
    d.method<&on_barrel_explode::make_damage>(msg::make_damage);
    d.method<&on_barrel_explode::explode_barrel>(msg::explode_barrel);
    d.method<&on_barrel_explode::die_with_air_strike>("die_with_air_strike");
}

// Blasts are measured from where the object stands, whatever it was placed under.
void on_barrel_explode::start() { transform().set_parent(nullptr); }

void on_barrel_explode::make_damage(float damage) {
    // A NaN in the total would make every later comparison with tank_strength false, so damage
    // could no longer destroy a tank.
    if (!std::isfinite(damage)) {
        eng::log_warning("on_barrel_explode on " + game_object().name() + ": damage that is not a number is ignored");
        return;
    }
    overall_damage += damage;
    // A barrel goes off on its first hit, whatever the amount, while a tank adds hits up to
    // tank_strength. An object with only is_other set just collects damage here and explodes
    // through the other two messages.
    if ((is_tank && overall_damage >= tank_strength) || is_barrel) explode_barrel();
}

void on_barrel_explode::explode_barrel() { explode(true); }

// Only a barrel's wreck is left out; is_other and is_tank objects still leave theirs.
void on_barrel_explode::die_with_air_strike() { explode(false); }

// Bullets, rockets and blasts can all arrive in the same frame: only the first sets it off.
void on_barrel_explode::explode(bool leave_barrel_wreck) {
    if (exploded) return;
    // Set before anything is spawned or sent, so a message coming back to this object cannot start
    // a second explosion.
    exploded = true;
    spawn_effects();
    if (is_barrel && leave_barrel_wreck) spawn_wreck();
    if (is_other) {
        spawn_wreck();
        // The tag has to go before CheckForWaves is sent: the object exists until blast destroys
        // it a frame later and would still be found under its old tag.
        game_object().set_tag(eng::Name("Untagged"));
        common::send_to_first_tagged(tags::env, msg::CheckForWaves);
    }
    if (is_tank) spawn_wreck();
    common::send_to_first_tagged(voice_tag, barrel_sound);
    start_routine(blast());
}

void on_barrel_explode::spawn_effects() {
    if (!explosion_particles) return;
    for (const eng::ObjectRef& ref : explode_points)
        if (eng::GameObject* p = ref.get())
            eng::world().instantiate(explosion_particles, p->transform().position(), p->transform().rotation());
}

void on_barrel_explode::spawn_wreck() { enemies::spawn_at(destroy_prefab, transform().position()); }

eng::Routine on_barrel_explode::blast() {
    co_await eng::next_frame();
    const float inner = min_explode_distance, outer = max_explode_distance;
    // With radii of 3 and 8, a soldier at distance 2 takes 1000, one at 5 takes 50 and one at 10
    // takes nothing.
    for_each_tagged("AI", transform().position(), [&](eng::GameObject& soldier, float d) {
        if (d < inner) soldier.send_message(msg::damage_is, 1000.0f);
        else if (d < outer) soldier.send_message(msg::damage_is, 50.0f);
        // Sent at any distance, so the explosion alerts every active soldier with this tag.
        soldier.send_message(msg::start_shooting);
    });
    common::send_to_first_tagged(voice_tag, barrel_sound);
    common::send_to_first_tagged(tags::ingame_music, msg::change_music, 2);
    // Comes last because the steps above still use this object's transform and fields.
    eng::destroy(game_object());
}

// ---------------------------------------------------------------- chain_reaction_barrel

void chain_reaction_barrel::describe(eng::Describe<chain_reaction_barrel>& d) {
    d.field("destroy_prefab", &chain_reaction_barrel::destroy_prefab);
    d.field("min_explode_distance", &chain_reaction_barrel::min_explode_distance);
    d.field("max_explode_distance", &chain_reaction_barrel::max_explode_distance);
    d.method<&chain_reaction_barrel::explode_barrel>(msg::explode_barrel);
}

void chain_reaction_barrel::explode_barrel() {
    // Neighbouring barrels can set each other off, so without this check two of them would keep
    // exchanging explode_barrel while both exist.
    if (in_process) return;
    in_process = true;
    if (destroy_prefab)
        eng::world().instantiate(destroy_prefab, transform().position(), transform().rotation());
    start_routine(blast());
}

eng::Routine chain_reaction_barrel::blast() {
    co_await eng::next_frame();
    // Read once, so soldiers, barrels and vehicles are all measured from the same centre.
    const eng::Vec3 at = transform().position();
    hurt_soldiers(at);
    set_off_barrels(at);
    hurt_vehicles(at);
    shake_main_camera();
    common::send_to_first_tagged(voice_tag, barrel_sound);
    eng::destroy(game_object());
}

void chain_reaction_barrel::hurt_soldiers(eng::Vec3 at) {
    for_each_tagged("enemy_soldier", at, [&](eng::GameObject& soldier, float d) {
        // Soldiers this close get a death message instead of damage, with gravity switched on
        // beforehand so the body can fall. Here only the outer ring is told to start shooting.
        if (d < min_explode_distance) {
            if (eng::Rigidbody* body = soldier.get_component<eng::Rigidbody>()) body->use_gravity = true;
            soldier.send_message(msg::die_with_barrel_explosion);
        } else if (d < max_explode_distance) {
            soldier.send_message(msg::damage_is, 50.0f);
            soldier.send_message(msg::start_shooting);
        }
    });
}

// The chain: barrels close by go off one frame later (this one is already in process).
void chain_reaction_barrel::set_off_barrels(eng::Vec3 at) {
    for_each_tagged("explosion_barrel", at, [&](eng::GameObject& barrel, float d) {
        // Only the inner radius passes the explosion on. With barrels 2 apart in a row and a
        // radius of 3, the first sets off the second, and the third, 4 away, follows a frame later
        // from the second.
        if (d < min_explode_distance && &barrel != &game_object()) barrel.send_message(msg::explode_barrel);
    });
}

void chain_reaction_barrel::hurt_vehicles(eng::Vec3 at) {
    for_each_tagged("Enemy", at, [&](eng::GameObject& vehicle, float d) {
        // Both comparisons are strict: a vehicle exactly at min_explode_distance falls to the
        // outer test, and one exactly at max_explode_distance takes nothing from it.
        if (d < min_explode_distance) vehicle.send_message(msg::damage_is, 1500);
        else if (d < max_explode_distance) vehicle.send_message(msg::damage_is, 50);
    });
}

// chain_reaction_barrel is registered as "on_barrel_explode1", not under its class name.
MM_COMPONENT(on_barrel_explode)
MM_COMPONENT_NAMED(chain_reaction_barrel, "on_barrel_explode1")
