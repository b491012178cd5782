/*
 * Fires a soldier's bullets at the player and picks the pose his figure shows. fire_at_player,
 * reached by name from an animation, turns the soldier, spawns a bullet aimed at where the player
 * stands at that moment and lights a muzzle flash, which a delayed hide_muzzle puts out.
 * soldier_pose works apart from the gun: late in each frame it measures how far the soldier moved
 * and combines that with the animator's state. The two components share no state, but both check
 * the dead soldier's tag before anything else they decide.
 */
#include "game/enemies/soldier_gun.h"

#include "engine/anim/animator.h"
#include "engine/describe.h"
#include "engine/figure.h"
#include "game/common/messages.h"
#include "game/enemies/enemy_bullet_mover.h"
#include "game/enemies/enemy_common.h"
#include "game/state/game_data.h"
#include "game/common/tags.h"

// ---------------------------------------------------------------- soldier_gun

void soldier_gun::describe(eng::Describe<soldier_gun>& d) {
    d.field("bullet_prefab", &soldier_gun::bullet_prefab);
    d.field("bullet_fire_pos", &soldier_gun::bullet_fire_pos);
    d.field("muzzle", &soldier_gun::muzzle);
    d.method<&soldier_gun::fire_at_player>("fire_at_player");
    d.method<&soldier_gun::hide_muzzle>(msg::hide_muzzle);
}

void soldier_gun::fire_at_player() {
    static const eng::Name dead_tag = tags::dead_soldier, player_tag("Player"), voice("interactive_sound"),
        fire_sound("play_fire_sound");
    eng::GameObject* player = enemies::tagged(player_tag);
    if (!player || game_object().compare_tag(dead_tag) || game_data::is_game_end) return;
    const eng::Vec3 aim = player->transform().position();
    enemies::face_flat(transform(), aim);
    eng::GameObject* from = bullet_fire_pos.get();
    eng::GameObject* bullet = enemies::spawn_at(bullet_prefab, from ? from->transform().position() : transform().position());
    // The bullet gets the position read above, not the player object, so a player who moves on
    // after the shot does not shift its target.
    if (auto* mover = bullet ? bullet->get_component<enemy_bullet_mover>() : nullptr) mover->target = aim;
    // Counts shots, not bullets: it rises even when no bullet object came out of the spawn.
    ++bullet_count;
    if (eng::GameObject* flash = muzzle.get()) {
        flash->set_active(true);
        invoke(msg::hide_muzzle, muzzle_seconds);
    }
    common::send_to_first_tagged(voice, fire_sound);
}

void soldier_gun::hide_muzzle() {
    if (eng::GameObject* flash = muzzle.get()) flash->set_active(false);
}

// ---------------------------------------------------------------- soldier_pose

namespace {

// The pose an animator state shows; empty when the soldier's motion decides.
const char* pose_of_state(const eng::AnimatorStateInfo& s) {
    struct Entry {
        const char* state;
        const char* pose;
    };
    static const Entry table[] = {
        {"shooting_state", "fire"}, {"fire_stand", "fire"}, {"pillar_fire", "fire"}, {"stand_fire", "fire"},
        {"shoot", "fire"},          {"crouch_state", "crouch"}, {"crouch_idle", "crouch"}, {"cover", "crouch"},
        {"hit_state", "hit"},       {"hit_state_2", "hit"},   {"first_reaction_state", "aim"},
        {"aim", "aim"},             {"recover", "aim"},       {"idle_pillar", "aim"},
        {"dead", "dead"},
    };
    for (const Entry& e : table)
        if (s.name.str() == e.state) return e.pose;
    // An empty pose tells late_update to choose from the measured speed.
    return "";
}

}  // namespace

void soldier_pose::describe(eng::Describe<soldier_pose>& d) {}

// Without this the first late_update would measure the distance from the world origin and could
// show a run.
void soldier_pose::start() { last_position_ = transform().position(); }

void soldier_pose::late_update() {
    eng::Figure* figure = get_component<eng::Figure>();
    const float dt = eng::delta_time();
    const eng::Vec3 now = transform().position();
    const float moved = eng::distance(now, last_position_);
    // Stored before the early returns, so movement during a skipped or dead frame is not added to
    // a later frame's distance.
    last_position_ = now;
    if (!figure || dt <= 0.0f) return;
    static const eng::Name dead_tag = tags::dead_soldier;
    if (game_object().compare_tag(dead_tag)) {
        figure->pose = "dead";
        return;
    }
    eng::Animator* a = enemies::first_animator(game_object());
    const char* pose = a ? pose_of_state(a->current_state(0)) : "";
    if (*pose == '\0') {
        const float speed = moved / dt;
        // Moving 0.1 units in 0.02 seconds is a speed of 5, above 3, so "run"; 0.02 units in the
        // same time is 1, so "walk". A speed of exactly 0.3 is still "idle".
        pose = speed > run_above ? "run" : speed > walk_above ? "walk" : "idle";
        // The phase advances by distance, not time, and stands still while an animator state sets
        // the pose.
        figure->phase += moved;
    }
    figure->pose = pose;
}

MM_COMPONENT(soldier_gun)
MM_COMPONENT(soldier_pose)
