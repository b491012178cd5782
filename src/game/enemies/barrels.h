// Things the player can blow up. on_barrel_explode: a fuel barrel (first hit), a
// fuel tank (300 damage) or a mission target that counts for the wave check; its
// blast hurts and alerts the kit soldiers. chain_reaction_barrel: a simpler barrel
// whose blast hurts the game's own soldiers and vehicles and sets off barrels nearby.
#pragma once
#include <vector>

#include "engine/asset.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace eng {
template <class T>
class Describe;
}

class on_barrel_explode : public eng::Component {
public:
    static void describe(eng::Describe<on_barrel_explode>& d);
    void start() override;

    void make_damage(float damage);
    void explode_barrel();
    void die_with_air_strike();

    static constexpr float tank_strength = 300.0f;

    bool is_barrel = false;
    bool is_other = false;
    bool is_tank = false;
    eng::PrefabRef destroy_prefab;
    eng::PrefabRef explosion_particles;
    std::vector<eng::ObjectRef> explode_points;
    float min_explode_distance = 8.0f;
    float max_explode_distance = 15.0f;
    float overall_damage = 0.0f;
    bool exploded = false;  // set by the first explosion; later requests are ignored

private:
    void explode(bool leave_barrel_wreck);
    void spawn_effects();
    void spawn_wreck();
    eng::Routine blast();
};

class chain_reaction_barrel : public eng::Component {
public:
    static void describe(eng::Describe<chain_reaction_barrel>& d);

    void explode_barrel();

    eng::PrefabRef destroy_prefab;
    float min_explode_distance = 7.0f;
    float max_explode_distance = 15.0f;
    bool in_process = false;

private:
    eng::Routine blast();
    void hurt_soldiers(eng::Vec3 at);
    void set_off_barrels(eng::Vec3 at);
    void hurt_vehicles(eng::Vec3 at);
};
