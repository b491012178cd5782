// Attack of soldiers on towers and of paratroopers: one burst per cycle at a
// point at the camera (every fifth bullet straight at the player), a crouch,
// and a run to the next of its own shooting points when it has any.
#pragma once
#include <vector>

#include "game/enemies/enemy_attack_base.h"

class enemy_attacking_tower : public enemy_attack_base {
public:
    static void describe(eng::Describe<enemy_attacking_tower>& d);
    void start() override;
    void update() override;
    void start_attack() override;

    static constexpr int straight_shot_every = 5;

    eng::ObjectRef cam_transform;
    eng::Vec3 temp_pos{0.0f};
    bool pos_bool = true;
    std::vector<eng::ObjectRef> shoot_point = std::vector<eng::ObjectRef>(2);
    int shoot_pos_int = 0;

protected:
    void check_end_state(eng::Name state) override;

private:
    void shooting_wait();
    void choose_aim_point();
    void shoot();
    eng::GameObject* current_shoot_point();
};

// A soldier that plays the attack cycle from its attack position but fires nothing.
class non_firing_attacker : public enemy_attack_base {
public:
    static void describe(eng::Describe<non_firing_attacker>& d);
    void on_enable() override;
    void start() override;
    void update() override;
    void start_attack() override;

protected:
    void check_end_state(eng::Name state) override;
};
