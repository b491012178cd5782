// The cover-seeking soldier's gun, fired by its animations: each firing
// animation event spawns a bullet from the fire point at the player.
#pragma once
#include "engine/asset.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
}

class soldier_gun : public eng::Component {
public:
    static void describe(eng::Describe<soldier_gun>& d);
    void fire_at_player();
    void hide_muzzle();

    static constexpr double muzzle_seconds = 0.05;

    eng::PrefabRef bullet_prefab;
    eng::ObjectRef bullet_fire_pos;
    eng::ObjectRef muzzle;
    int bullet_count = 0;
};

// Shows what a soldier does on its figure: the pose follows the animator's
// state, and walking or running follows how fast the soldier really moves.
class soldier_pose : public eng::Component {
public:
    static void describe(eng::Describe<soldier_pose>& d);
    void start() override;
    void late_update() override;

    static constexpr float walk_above = 0.3f;  // units per second
    static constexpr float run_above = 3.0f;

private:
    eng::Vec3 last_position_{0.0f};
};
