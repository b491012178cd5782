/*
 * Flies a projectile in a straight line to a fixed point and hands out its effect once on arrival.
 * The spawner must set the target before start runs, since start aims at it and discards a
 * projectile without one. From then on update moves the object until it reaches the point, then
 * deliver branches on is_rocket into the bullet or the rocket rules. What is hit is decided by
 * target_object, not by a collision on the way. The spent_ flag stops later updates from moving or
 * delivering again.
 */
#include "game/weapons/player_bullet_mover.h"

#include <vector>

#include "engine/camera_shake.h"
#include "engine/describe.h"
#include "engine/layers.h"
#include "engine/log.h"
#include "engine/world.h"
#include "game/effects/impact_effects.h"
#include "game/common/find_tagged.h"
#include "game/weapons/hit_tags.h"
#include "game/common/tags.h"
#include "game/common/messages.h"

void player_bullet_mover::describe(eng::Describe<player_bullet_mover>& d) {
    d.field("target_x", &player_bullet_mover::target_x);
    d.field("target_y", &player_bullet_mover::target_y);
    d.field("target_z", &player_bullet_mover::target_z);
    d.field("damage_is", &player_bullet_mover::damage_is);
    d.field("is_rocket", &player_bullet_mover::is_rocket);
    d.field("explosion", &player_bullet_mover::explosion);
    d.field("speed", &player_bullet_mover::speed);
}

void player_bullet_mover::start() {
    main_camera = eng::ObjectRef(common::tagged(tags::main_camera));
    // A target of exactly (0, 0, 0) counts as not set: the object is destroyed, and spent_ keeps
    // update from delivering anything in the meantime.
    if (target() == eng::Vec3(0.0f)) {
        spent_ = true;
        eng::destroy(game_object());
    }
    // This caps the flight time. At the default speed of 10 a projectile covers 50 units in its 5
    // seconds, so a target farther away needs a higher speed to be reached.
    eng::destroy(game_object(), life_time);
    fired_from_ = transform().position();
    if (!spent_) transform().look_at(target());
}

void player_bullet_mover::update() {
    if (spent_) return;
    // Arrival is tested before the move, so a projectile that reaches its target in this frame
    // delivers on the next update.
    if (eng::approx_equal(transform().position(), target())) {
        spent_ = true;
        deliver();
        eng::destroy(game_object());
    }
    transform().set_position(eng::move_towards(transform().position(), target(), speed * eng::delta_time()));
}

void player_bullet_mover::deliver() {
    eng::GameObject* target = target_object.get();
    if (!target) return;  // destroyed during the flight
    if (is_rocket) {
        deliver_rocket(*target);
        return;
    }
    // The effect is spawned for whatever was hit, including targets that deliver_bullet leaves
    // undamaged. The last argument points from the impact back to where the shot began.
    if (const impact_effects* fx = get_component<impact_effects>())
        fx->spawn(*target, transform().position(), fired_from_ - transform().position());
    deliver_bullet(*target);
}

// The game's own soldiers keep their health on their root object (enemy_damage, or the
// controller soldier's own), which answers "damage_is" with the damage the rifle decided.
void player_bullet_mover::deliver_bullet(eng::GameObject& target) {
    // The first match wins, so a target gets at most one message. Soldiers take the weapon's
    // damage_is, while a barrel takes a fixed 10 whatever the weapon.
    if (hit_tags::kit_soldier(target)) {
        target.send_message(msg::damage_is, damage_is);
    } else if (hit_tags::own_soldier(target)) {
        hit_tags::owner(target).send_message(msg::damage_is, damage_is);
    } else if (hit_tags::tagged(target, tags::explosion_barrel)) {
        target.send_message(msg::make_damage, 10);
    }
}

void player_bullet_mover::deliver_rocket(eng::GameObject& target) {
    static const int cover_layer = eng::layer_from_name("Cover");
    // The order of these tests matters, as only the first matching branch runs: a barrel or enemy
    // is told to explode and no explosion is spawned here. A target that matches no branch gets
    // nothing, and update still removes the rocket.
    if (hit_tags::tagged(target, tags::explosion_barrel) || hit_tags::tagged(target, tags::enemy)) {
        target.send_message(msg::explode_barrel);
        shake_camera();
    } else if (hit_tags::tagged(target, "Concrete") || hit_tags::tagged(target, tags::blocker) ||
               (cover_layer >= 0 && target.layer() == cover_layer)) {
        spawn_explosion();
        shake_camera();
        cover_blast();
    } else if (hit_tags::kit_soldier(target)) {
        spawn_explosion();
        damage_is = 1500.0f;
        rocket_kills_kit_soldier(target);
        shake_camera();
    }
}

// Hurts the soldiers tagged tags::ai by their distance from the rocket. One at 2 units takes 1000,
// one at 5 takes 50, and one at exactly 8 takes nothing. Each one that still exists is also told
// to start shooting, however far away it is.
void player_bullet_mover::cover_blast() {
    std::vector<eng::ObjectRef> soldiers;
    eng::world().find_all_with_tag(tags::ai, soldiers);
    const eng::Vec3 at = transform().position();
    for (const eng::ObjectRef& ref : soldiers) {
        eng::GameObject* soldier = ref.get();
        if (!soldier) continue;
        const float d = eng::distance(soldier->transform().position(), at);
        if (d < blast_kill_radius) soldier->send_message(msg::TakeDamage, 1000.0f);
        else if (d < blast_wound_radius) soldier->send_message(msg::TakeDamage, 50.0f);
        soldier->send_message(msg::start_shooting);
    }
    common::send_to_first_tagged(tags::interactive_sound, msg::barrel_shot_sound);
    eng::destroy(game_object());
}

void player_bullet_mover::rocket_kills_kit_soldier(eng::GameObject& target) {
    // The kit soldier's health: the first one from the target's parent upwards, else the target's own.
    static const eng::TypeInfo* health_type = eng::find_type("AIHealth");
    eng::Component* health = nullptr;
    if (health_type) {
        // The walk stops at the nearest ancestor that has the component. The target's own is tried
        // only when no ancestor has one.
        for (eng::GameObject* o = target.transform().parent(); o && !health; o = o->transform().parent())
            health = o->get_component(*health_type);
        if (!health) health = target.get_component(*health_type);
    }
    if (health) health->call("die_with_rocket");
    else eng::log_warning("player_bullet_mover: rocket target " + target.name() + " has no AIHealth; nothing to kill");
}

void player_bullet_mover::spawn_explosion() {
    if (!explosion) return;
    // The blast effect clears itself away after a few seconds.
    if (eng::GameObject* blast = eng::world().instantiate(explosion, transform().position(), eng::quat_identity))
        eng::destroy(*blast, explosion_life_time);
}

void player_bullet_mover::shake_camera() {
    if (eng::GameObject* cam = main_camera.get())
        if (eng::CameraShake* shake = cam->get_component<eng::CameraShake>()) shake->shake();
}

MM_COMPONENT(player_bullet_mover)
