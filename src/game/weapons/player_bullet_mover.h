// The visible projectile of a player shot: a rifle bullet or (is_rocket) a
// rocket that flies to the aimed point and, on arrival, delivers what the
// weapon decided: damage to soldiers of either family and barrels, or a
// rocket's blast. A bullet's impact_effects, when it carries one, throws up its
// dust, sparks or blood where it strikes.
#pragma once
#include "engine/asset.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
}

class player_bullet_mover : public eng::Component {
public:
    static void describe(eng::Describe<player_bullet_mover>& d);
    void start() override;
    void update() override;

    eng::Vec3 target() const { return {target_x, target_y, target_z}; }
    void set_target(eng::Vec3 p) {
        target_x = p.x;
        target_y = p.y;
        target_z = p.z;
    }

    static constexpr double life_time = 5.0;
    static constexpr double explosion_life_time = 3.0;
    static constexpr float blast_kill_radius = 3.0f;
    static constexpr float blast_wound_radius = 8.0f;

    float target_x = 0.0f;
    float target_y = 0.0f;
    float target_z = 0.0f;
    eng::ObjectRef target_object;
    float damage_is = 0.0f;
    bool is_rocket = false;
    eng::PrefabRef explosion;
    float speed = 10.0f;
    eng::ObjectRef main_camera;

private:
    void deliver();
    void deliver_bullet(eng::GameObject& target);
    void deliver_rocket(eng::GameObject& target);
    void cover_blast();
    void rocket_kills_kit_soldier(eng::GameObject& target);
    void spawn_explosion();
    void shake_camera();

    bool spent_ = false;
    eng::Vec3 fired_from_{0.0f};
};
