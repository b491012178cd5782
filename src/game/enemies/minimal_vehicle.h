// A stand-in enemy vehicle (helicopter or humvee) tagged "Enemy": it takes damage
// from rockets, blasts and barrels, and when destroyed it leaves a burning wreck,
// counts itself for the mission and asks the wave manager for the next wave.
#pragma once
#include "engine/asset.h"
#include "engine/component.h"

namespace eng {
template <class T>
class Describe;
}

class minimal_vehicle : public eng::Component {
public:
    static void describe(eng::Describe<minimal_vehicle>& d);

    void damage_is(float damage);
    void TakeDamage(float damage);
    void explode_barrel();  // a rocket hit destroys it outright
    void die_with_air_strike();
    void my_spawn_id(int id) { spawn_id = id; }
    void set_spawn_id(int id) { spawn_id = id; }
    void remove_wreck();

    static constexpr float lethal_damage = 10000.0f;

    int health = 100;
    bool is_helicopter = false;  // counts as a helicopter, else as a humvee
    eng::PrefabRef explosion;    // spawned where it is destroyed
    float wreck_lifetime = 5.0f;
    int spawn_id = -1;
    bool is_destroyed = false;

private:
    void destroyed();
};
