// The cover-seeking soldier on the navmesh: while the mission is quiet it walks
// between shared wander points and looks around at each (two looks in turn);
// once alerted it runs to a shared firing position and fights there, from behind
// a blocker (fifteen fire cycles) or from a pillar's side, then moves on.
#pragma once
#include "engine/component.h"
#include "engine/math.h"
#include "engine/name.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
class Animator;
class NavMeshAgent;
}  // namespace eng
class enemy_damage;
class position_distributor;
class dest_positions;
class target_properties;

class cover_seeking_movement : public eng::Component {
public:
    static void describe(eng::Describe<cover_seeking_movement>& d);
    void start() override;
    void update() override;

    // The alert (from enemy_damage.start_shooting).
    void start_firing();
    // Callbacks of the allocators with a freshly reserved place.
    void set_next_firing_pos(eng::GameObject* position, int index);
    void set_next_firing_pos_for_firing(eng::GameObject* position, int index);
    void golden_shot_stop_navmesh_agent();

    void move_next_target();
    void move_firing_positions();
    void stop_nav_mesh();
    dest_positions* get_destination_position_script();
    // Gives back the wander point and firing position this soldier holds (at death).
    void release_places();

    static constexpr float arrival_distance = 1.0f;
    static constexpr float pillar_arrival_distance = 2.0f;
    static constexpr int check_frames = 5;
    static constexpr int fire_cycles = 15;
    static constexpr float leave_speed = 4.0f;
    static constexpr double firing_move_delay = 0.1;

    eng::Ref<eng::Animator> anim;
    eng::Ref<eng::NavMeshAgent> navmesh;
    eng::Ref<enemy_damage> en_dam;
    eng::Ref<position_distributor> pos_dest;
    eng::Ref<dest_positions> dest_positions_script;
    eng::ObjectRef player_look_pos;
    eng::ObjectRef target_transform;
    int recieve_pos_wand = -1;
    eng::Vec3 target_point_wand{0.0f};
    eng::ObjectRef target_transform_for_firing;
    int recieve_pos_firing = -1;
    eng::Vec3 target_point_firing{0.0f};
    bool has_firing_point = false;  // a firing position has been handed out and walked to
    bool stop_next_pos = false;
    bool firing_mode_activated = false;
    bool is_firing_mode_already_on = true;
    bool firsttime_look_towards_player_bool = true;
    bool seeing_around = false;
    int altering_look_here_there = 0;
    bool crouching = false;
    int fifteen_times = 0;
    bool pillar_bool = false;
    bool one_time = false;
    eng::ObjectRef rec_pos_pillar;
    bool pillar_check = false;
    int fifteen_times_pillar = 0;
    eng::Ref<target_properties> target_pro_script;
    int counter = 0;
    int counter_firing_mode = 0;
    int counter_pillar = 0;
    bool is_soldier_dead = false;

private:
    void find_parts();
    void ask_for_wander_point();
    void ask_for_firing_position();
    void halt_agent(eng::NavMeshAgent& agent);
    void check_wander_arrival();
    void check_end_of_look();
    void check_firing_arrival();
    void start_pillar_run();
    void check_pillar_arrival();
    void count_pillar_firing();
    void count_blocker_firing();
    void leave_firing_position();
    void turn_to_player_once();
    void set_bool(eng::Name param, bool value);
    bool state_tagged(eng::Name state_tag);
    float distance_to(eng::Vec3 point) const;

    bool has_wander_point_ = false;  // a wander point has been handed out and walked to
};
