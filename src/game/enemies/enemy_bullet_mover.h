// An enemy bullet: flies in a straight line at 150 units per second to the
// target point its shooter writes right after spawning it. A line blocked at its
// first frame turns it harmless toward the blocker. Turret bullets hurt the
// player by 1 point ("make_damage") when they arrive; a soldier's rifle bullet
// that arrives where the player still stands hits him as a kit soldier's ray does
// ("TakeDamage", the damage that grows with the mission); from far off fewer of
// them find him.
#pragma once
#include <vector>

#include "engine/asset.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
class Collider;
}  // namespace eng

class enemy_bullet_mover : public eng::Component {
public:
    static void describe(eng::Describe<enemy_bullet_mover>& d);
    void awake() override;
    void start() override;
    void update() override;
    void on_trigger_enter(eng::Collider& other) override;

    static constexpr float speed = 150.0f;
    static constexpr double lifetime = 5.0;
    static constexpr float impact_height = 0.8f;
    static constexpr float turret_damage = 1.0f;
    static constexpr float soldier_hit_radius = 1.5f;  // a rifle bullet misses a player who moved farther
    // Rifle bullets fired from within this many units all find the player; from farther,
    // the share that does falls as this distance over the shot's length.
    static constexpr float sure_hit_distance = 15.0f;
    static float rifle_hit_chance(float shot_length);

    eng::Vec3 target{0.0f};  // (0, 0, 0): no target, the bullet stays
    eng::PrefabRef hit_particles;
    bool is_player = false;
    bool is_turret = false;
    bool is_soldier_shot = false;
    bool is_no_damage_bullet = false;
    eng::ObjectRef player;
    int random_value = 0;

private:
    void choose_default_target();
    void test_line_to_target();
    void arrive();
    void impact();
    bool player_still_there() const;
    bool rifle_shot_finds_player() const;
    eng::Vec3 fired_from{0.0f};
};

// Points around the player that enemy bullets aim at by default.
class enemy_bullet_positions : public eng::Component {
public:
    static void describe(eng::Describe<enemy_bullet_positions>& d);
    std::vector<eng::ObjectRef> positions;
    std::vector<eng::ObjectRef> covering_positions;
};
