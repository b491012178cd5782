// What the attack components of the soldier family share: the straight run to
// an attack position, the animation-state wait that follows the shooting and
// crouching states, the hit reaction, and the shot itself (a bullet from the
// fire point toward a target, with the muzzle flash).
#pragma once
#include <string>

#include "engine/asset.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "game/enemies/anim_state_wait.h"

namespace eng {
template <class T>
class Describe;
class Animator;
}  // namespace eng
class enemy_bullet_mover;

class enemy_attack_base : public eng::Component {
public:
    static void describe(eng::Describe<enemy_attack_base>& d);

    // Hit reaction: a flinch while standing; while running, the "hit_state" and then the run goes on.
    void play_hit_2();
    void next_pos_is(eng::GameObject* position, int index);
    void stop_movement() { is_running = false; }
    void my_spawn_id(int id) { my_spawn_id_is = id; }
    void start_movement() {}
    void release_position() {}
    virtual void start_attack() = 0;
    // Timed steps.
    void true_bool();
    void hide_muzzle();
    void being_hit_off();

    static constexpr float arrival_distance = 0.2f;
    static constexpr int check_frames = 5;
    static constexpr float shot_animation_speed = 0.7f;
    static constexpr double true_bool_delay = 0.005;
    static constexpr double flinch_seconds = 0.2;

    float speed = 5.0f;
    eng::Ref<eng::Animator> anim_controller;
    eng::PrefabRef bullet_prefab;
    eng::ObjectRef bullet_fire_pos;
    eng::ObjectRef muzzle;
    int my_spawn_id_is = -1;
    eng::ObjectRef target_transform;
    bool is_running = false;
    eng::ObjectRef player_transform;
    int max_shooting_allowed = 5;
    int temp = 0;
    int shoot_counter = 0;
    bool wait = false;
    int bullet_count = 0;
    int counter = 0;
    enemies::anim_state_wait anim_wait;

protected:
    eng::Animator* animator();
    void set_bool(const char* param, bool value);
    void set_float(const char* param, float value);
    bool get_bool(const char* param);
    eng::Vec3 player_position() const;
    void face_player();
    void begin_run(eng::GameObject* target);
    // Moves along the run; true in the frame it arrives.
    bool run_step();
    // Spawns a bullet at the fire point and aims it at the target.
    enemy_bullet_mover* fire_bullet(eng::Vec3 target);
    void flash_muzzle(double seconds);
    virtual void check_end_state(eng::Name state);
    // At the end of a shooting clip: the next shot of the burst, or once the burst is spent the
    // crouch (shoot and attack off). True when the burst ended.
    bool step_burst();
    // true_bool 0.005 s later. A due one runs at the start of the soldier's next
    // frame, before its shooting step, so every frame of a shooting wait after the
    // first can fire.
    void schedule_true_bool();
    void run_due_true_bool();
    bool dead_or_mission_over() const;
    bool mission_over() const;

    static const eng::Name shooting_state, crouch_state, hit_state, idle_1;

private:
    double true_bool_due_ = 0.0;
    bool true_bool_pending_ = false;
    bool warned_fire_pos_ = false;
    bool warned_target_ = false;
};
