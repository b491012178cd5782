// The attack helicopter: starts at a random helicopter spawn point, flies to its
// destination, turns to face the player and then lets its gun open fire. Damage
// is taken by a destructible_gunship on the same object.
#pragma once
#include <vector>

#include "engine/asset.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
}

class heli_controller : public eng::Component {
public:
    static void describe(eng::Describe<heli_controller>& d);
    void start() override;
    void update() override;

    void my_spawn_id(int id) { my_pos_id = id; }

    static constexpr float flight_speed = 5.0f;
    static constexpr float arrival_distance = 20.0f;
    static constexpr int first_arrival_frame = 7;
    static constexpr float turn_factor = 0.06f;
    static constexpr float facing_dot = 0.1f;

    eng::PrefabRef Explosion;             // kept for the scenes, not used here
    eng::PrefabRef air_strike_explosion;  // kept for the scenes, not used here
    eng::ObjectRef player;
    bool flying = false;
    int counter = 0;
    bool need_rotation = false;
    bool is_destroyed = false;
    int total_health = 0;
    int my_pos_id = -1;
    eng::ObjectRef temp_target;
    std::vector<eng::ObjectRef> heli_start_pos;
    std::vector<eng::ObjectRef> dest_script;
    int max_heli_start_pos = 0;
    int ran_heli_start_pos = 0;
    eng::ObjectRef weapon;

private:
    void fly();
    void turn_to_player();
};
