// The destructible gunship or tower: its gun fires from the start; hits count its
// health down, and when it falls below zero the soldiers it carries die, the kill
// is counted as a destroyed helicopter and the whole vehicle is removed.
#pragma once
#include <vector>

#include "engine/asset.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
}

class destructible_gunship : public eng::Component {
public:
    static void describe(eng::Describe<destructible_gunship>& d);
    void start() override;

    void my_spawn_id(int id) { my_pos_id = id; }
    void damage_is(float amount);
    // A rocket or an air strike destroys it outright.
    void explode_barrel();
    void die_with_air_strike();

    // What the carried soldiers get at the least, so that none outlives the vehicle.
    static constexpr float carried_lethal_damage = 1000.0f;

    std::vector<eng::ObjectRef> enemy_in_tower;
    int total_health = 999;
    int my_pos_id = -1;
    bool is_destroyed = false;
    int enemy_count = 0;
    eng::ObjectRef weapon;
    eng::ObjectRef wandering_points_to_destroy;
    eng::PrefabRef explosion;  // optional: shown where it is destroyed

private:
    void destroyed(float amount);
};
