// The health of a soldier of the game's own enemy family: the one receiver of
// damage and alert messages. It keeps an integer health, spawns blood, drives the
// health bar, asks for hit reactions, and at death switches the soldier off,
// retags it "dead_soldier", counts the kill and removes the body 5 s later.
#pragma once
#include "engine/asset.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
class Animator;
}  // namespace eng

class enemy_damage : public eng::Component {
public:
    static void describe(eng::Describe<enemy_damage>& d);
    void awake() override;
    void start() override;

    void damage_is(float damage);
    void die_with_air_strike();
    void die_with_barrel_explosion();
    void die_with_building();
    void start_shooting();
    void golden_shot_stop_navmesh_agent();
    void my_spawn_id(int id) {}
    void died_actions();
    void destroy_me();

    static constexpr int full_health = 100;
    static constexpr float lethal_damage = 1000.0f;
    static constexpr double body_lifetime = 5.0;

    int health_value = full_health;
    bool is_dead = false;
    eng::PrefabRef blood_prefab;
    eng::PrefabRef explosion_prefeb;
    eng::ObjectRef health_dis_contrl;
    eng::ObjectRef damage_bar;
    eng::ObjectRef arrow_blip;
    eng::Ref<eng::Animator> animator;

private:
    eng::Animator* find_animator();
    void switch_music_to_alarm();
    void react_to_hit();
};
