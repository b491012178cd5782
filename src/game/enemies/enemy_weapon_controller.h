// The mounted gun of helicopters, humvees and tanks: once allowed (start_firing,
// or the player within min_distance) it fires streams of bullets or rockets at
// the player's position, switching between the two now and then.
#pragma once
#include <vector>

#include "engine/asset.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
}

class enemy_weapon_controller : public eng::Component {
public:
    static void describe(eng::Describe<enemy_weapon_controller>& d);
    void start() override;
    void update() override;

    void start_firing() { can_fire = true; }
    void get_player_pos();

    static constexpr float rocket_rate = 3.0f;
    static constexpr int rocket_limit = 1;
    static constexpr int bullet_limit = 50;
    static constexpr int check_frames = 5;

    eng::ObjectRef player;
    eng::Vec3 player_pos{0.0f};
    eng::PrefabRef bullet_prefab;
    eng::PrefabRef rocket_prefab;
    std::vector<eng::ObjectRef> bullet_pos;
    float min_distance = 0.0f;
    float fire_rate = 0.04f;
    float simple_fire_rate = 0.04f;
    float rocket_fire_rate = rocket_rate;
    bool has_rocket = false;
    bool is_tank = false;
    bool fire_rocket_on = false;
    bool can_fire = false;
    float next_fire_time = 0.0f;
    int number_of_fire = 0;
    int bullet_counter = 0;
    int counter = 0;
    eng::ObjectRef hud;  // the object tagged "ingamegui"

private:
    void choose_mode();
    void shoot();
    void stop_turret();
    void check_mode_change(int limit);
    bool playing() const;
    bool warned_barrels_ = false;
};
