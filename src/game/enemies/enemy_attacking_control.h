// Starts a ground soldier's attack by itself when the player comes within 8
// units (tested every 32 frames) and alerts every soldier within 25 units; the
// alert travels one step only and is never withdrawn.
#pragma once
#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
}
class ground_soldier_attack;

class Enemy_Attacking_Control : public eng::Component {
public:
    static void describe(eng::Describe<Enemy_Attacking_Control>& d);
    void start() override;
    void update() override;

    void player_find() { find_player = false; }
    void start_attack_dis();

    static constexpr int check_every = 32;

    float search_distance = 8.0f;
    float alarming_distacne = 25.0f;
    eng::ObjectRef player;
    eng::Ref<ground_soldier_attack> enemy_attack;
    bool find_player = false;
    bool i_am_alarmed = false;
    int update_counter = 0;
    float distance = 0.0f;

private:
    void check_player();
    void begin_attack();
    void alert_soldiers_around();
    bool soldier_dead() const;
};
