// Path patrols: soldiers that walk the patrol path of their spawn number with an
// idle at each point; a hit or an alert plays a hit or first-reaction animation
// and hands over to the attack component. Variants: ground, tower, island tower.
#pragma once
#include "engine/component.h"
#include "engine/ref.h"
#include "game/enemies/anim_state_wait.h"

namespace eng {
template <class T>
class Describe;
class Animator;
}  // namespace eng
class patrol_path_set;

// Abstract base of the patrols. A subclass supplies start_action, its answer to an alert, and
// hand_over, its choice of attack component; walking, idling and the hit sequence are shared.
class patrol_movement : public eng::Component {
public:
    static void describe(eng::Describe<patrol_movement>& d);
    void update() override;

    void my_spawn_id(int id) { my_spawn_id_is = id; }
    void hit_play_2();
    virtual void start_action() = 0;
    void request_for_next_pos();
    // index is not used by the definition; the position alone sets the target.
    void next_pos_is(eng::GameObject* position, int index = 0);
    void play_idle_anim();
    void move_to_next_pos();
    void stop_movement() { is_normal_moving = false; }
    virtual void start_movement() { is_normal_moving = true; }
    void release_position() {}

    static constexpr float arrival_distance = 0.2f;
    static constexpr int check_frames = 5;
    static constexpr float walking_speed_param = 0.2f;
    static constexpr float idle_speed_param = 0.1f;
    // Must stay between the two values above: the idle value 0.1 is below 0.11 and counts as
    // standing, the walking value 0.2 does not.
    static constexpr float standing_below = 0.11f;

    float speed = 15.0f;
    eng::Ref<eng::Animator> anim_controller;
    eng::ObjectRef target_transform;
    bool is_normal_moving = false;
    eng::Ref<patrol_path_set> wandering_class_trans;
    int switcher = -1;
    // While this is still -1, path_of returns null and the soldier gets no target.
    int my_spawn_id_is = -1;
    bool is_hitted = false;
    // Set by play_first_reaction and not cleared in these classes; callers test it first, so the
    // reaction plays once.
    bool is_chukanna = false;
    int counter = 0;
    enemies::anim_state_wait anim_wait;

protected:
    patrol_movement();
    eng::Animator* animator();
    void set_bool(const char* param, bool value);
    void set_float(const char* param, float value);
    float mover_speed();
    bool standing() { return mover_speed() < standing_below; }
    bool dead() const;
    void find_paths();
    // Walks toward target_transform, then the arrival check and the wait.
    void walk_and_follow(bool always_walk);
    void play_first_reaction();
    void check_end_state(eng::Name state);
    virtual void hand_over() = 0;
    void hand_over_to_ground_attack();
    void hand_over_to_tower_attack();

    static const eng::Name idle_state, hit_state, first_reaction_state, hit_state_2;

private:
    // Limits the missing-target warning to one per component; variants that force walking would
    // otherwise log it on every update.
    bool warned_target_ = false;
};

class ground_patrol_movement : public patrol_movement {
public:
    static void describe(eng::Describe<ground_patrol_movement>& d);
    void start() override;
    void start_action() override;
    // Empty, so that this call cannot set a ground soldier walking without a newly chosen target.
    void start_movement() override {}

    static constexpr float first_request_min = 0.01f;
    static constexpr float first_request_max = 0.3f;

protected:
    void hand_over() override { hand_over_to_ground_attack(); }
};

// Runs to pos_to_shoot when one is set, and otherwise attacks from where it is. The patrol walk is
// called on each update until the component is disabled.
class enemy_movement_tower : public patrol_movement {
public:
    static void describe(eng::Describe<enemy_movement_tower>& d);
    void awake() override;
    void start() override;
    void update() override;
    void start_action() override;

    static constexpr float shooting_spot_distance = 5.0f;

    eng::ObjectRef pos_to_shoot;
    // True from start_action until the spot is reached; it stays false when pos_to_shoot is empty.
    bool move = false;
    bool is_para = false;
    float step = 0.0f;

protected:
    void hand_over() override { hand_over_to_tower_attack(); }

private:
    void run_to_shooting_spot();
};

class enemy_movement_tower_island : public patrol_movement {
public:
    static void describe(eng::Describe<enemy_movement_tower_island>& d);
    void update() override;
    void start_action() override;

protected:
    void hand_over() override { hand_over_to_ground_attack(); }
};
