// The armoured car: drives over the navigation mesh from its spawn point to an end
// point, stops a few metres short and lets its gun fire at the player. Rockets, barrel
// blasts and air strikes destroy it, leaving a wreck and counting it for the mission.
#pragma once
#include <vector>

#include "engine/asset.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
class NavMeshAgent;
}  // namespace eng

class humvee_controller : public eng::Component {
public:
    static void describe(eng::Describe<humvee_controller>& d);
    void start() override;
    void update() override;

    void set_spawn_id(int id) { my_pos_id = id; }
    void damage(int amount);
    void damage_is(float amount);
    void explode();
    void explode_barrel() { explode(); }
    void die_with_air_strike();

    static constexpr float min_speed = 7.0f;
    static constexpr float max_speed = 9.0f;
    static constexpr int min_stop = 5;
    static constexpr int max_stop_exclusive = 15;
    static constexpr int check_frames = 5;

    std::vector<eng::ObjectRef> start_pos_script;
    std::vector<eng::ObjectRef> end_pos_script;
    eng::Ref<eng::NavMeshAgent> agent;
    int max_start_pos = 0;
    int max_end_pos = 0;
    bool is_moving = false;
    eng::Vec3 target_point{0.0f};
    int counter = 0;
    float stopping_distance = 0.0f;
    bool is_destroyed = false;
    int total_health = 100;
    int my_pos_id = -1;
    eng::ObjectRef weapon;
    eng::PrefabRef destroyed_car;
    eng::PrefabRef air_strike_explosion;

private:
    void drive_without_mesh();
    void stop_and_fire();
    void destroyed(bool with_explosion);
    float speed_ = 0.0f;
};
