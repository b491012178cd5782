// Scripted soldiers and helpers of the patrol family: remove_parent gives a
// placed soldier its spawn number, Parachute lowers a paratrooper to its landing
// point and starts it, dummy_movement runs to one end point, takes cover or
// shoots for a while and falls.
#pragma once
#include "engine/asset.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
class Animator;
}  // namespace eng

class remove_parent : public eng::Component {
public:
    static void describe(eng::Describe<remove_parent>& d);
    void start() override;

    bool is_enemy = false;
    int spawn_id = -1;
};

class Parachute : public eng::Component {
public:
    static void describe(eng::Describe<Parachute>& d);
    void update() override;

    // At the paratrooper's death: switches on what sits on the canopy.
    void rotate_para();
    void start_attack();

    eng::ObjectRef parachute;
    eng::ObjectRef spawn_pos;
    float speed = 10.0f;
    bool once = true;
};

class dummy_movement : public eng::Component {
public:
    static void describe(eng::Describe<dummy_movement>& d);
    void start() override;
    void update() override;

    void set_target();
    void die_with_air_strike();
    void blood_effect();
    void destroy();

    static constexpr float arrival_distance = 2.0f;
    static constexpr int fire_every = 25;
    static constexpr double fall_lifetime = 1.5;

    eng::ObjectRef end_point;
    eng::ObjectRef fire_point;
    eng::PrefabRef fire_prefab;
    eng::PrefabRef blood_prefab;
    eng::Ref<eng::Animator> anim_controller;
    float speed = 0.5f;
    float timeLeft = 30.0f;
    bool is_moving = false;
    bool is_time = false;
    bool is_shoot = false;
    bool is_cover = false;
    float rand = 0.0f;
    int counter = 0;

private:
    void arrive();
    void fall();
    void trigger(const char* name);
    bool fallen_ = false;
};
