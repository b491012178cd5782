// The ground soldier's attack: runs to the first attack position of its spawn
// number (or attacks on the spot), then shoots in bursts of two shooting states
// and crouches, aiming each bullet at the player; its first shot counts it into
// the mission's alarm.
#pragma once
#include "game/enemies/enemy_attack_base.h"

class dest_positions;

class ground_soldier_attack : public enemy_attack_base {
public:
    static void describe(eng::Describe<ground_soldier_attack>& d);
    void awake() override;
    void start() override;
    void update() override;

    void start_attack() override;
    void make_shoot_true() { player_is_near = false; }
    void make_shoot_false() { player_is_near = true; }

    bool stand_attack = false;
    eng::Ref<dest_positions> attacking_pos_class;
    eng::ObjectRef enemy_alarm_manager_obj;
    bool i_am_alarmed = false;
    bool player_is_near = true;

protected:
    void check_end_state(eng::Name state) override;

private:
    void find_attack_positions();
    void shooting_wait();
    void shoot();
};
