// The enemy truck: drives its route of way-points back and forth, pausing a frame
// at each; it fails the mission at a point marked so, and is stopped by shooting
// the barrels it carries, bursting into flames and exploding three seconds later.
#pragma once
#include <vector>

#include "engine/asset.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace eng {
template <class T>
class Describe;
struct Collision;
}  // namespace eng

class EnemyTruck : public eng::Component {
public:
    static void describe(eng::Describe<EnemyTruck>& d);
    void start() override;
    void update() override;
    void on_collision_enter(const eng::Collision& collision) override;

    void assign_pos();
    void give_next_pos() { assign_pos(); }
    void stop_truck();
    void explode();
    // Its barrels were shot: it stands burning until it explodes.
    bool stopped() const { return stopped_; }

    static constexpr float reach_distance = 1.0f;
    static constexpr int check_frames = 5;
    static constexpr float ram_damage = 100.0f;
    static constexpr double explode_delay = 3.0;

    eng::PrefabRef explosion_prefab;
    std::vector<eng::ObjectRef> fire_smoke_particles;
    std::vector<eng::ObjectRef> pos_to_move;
    float speed = 3.0f;
    eng::ObjectRef target_transform;
    int counter = 0;
    bool stop_for_seconds = true;
    int i = 0;

private:
    void check_way_point(const eng::GameObject& point);
    eng::Routine next_pos_next_frame();
    bool stopped_ = false;   // the barrels were shot
    bool exploded_ = false;
    bool lost_sent_ = false;
    bool warned_route_ = false;
};

// A barrel on the truck (tagged "explosion_barrel"): a rifle hit, rocket or air
// strike stops the truck it rides on.
class truck_barrel : public eng::Component {
public:
    static void describe(eng::Describe<truck_barrel>& d);
    void make_damage(float amount);
    void explode_barrel();
    void die_with_air_strike() { explode_barrel(); }
};
