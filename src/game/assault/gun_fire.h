// A keyboard fire relay: while F is held it sends "Fire" to the active gun,
// and passes weapon-switch requests on to the player, both as named messages.
#pragma once
#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
}

class Gun_fire : public eng::Component {
public:
    static void describe(eng::Describe<Gun_fire>& d);
    void start() override;
    void update() override;

    void Fire();
    void switch_weapon();
    void gun_is(eng::ObjectRef gun) { active_gun = gun; }
    void state_is(int state) { is_Auto = state != 0; }
    void send_message_to_fire() {}

    eng::ObjectRef active_gun;
    eng::ObjectRef player;
    bool is_Auto = false;
};
