// A plain golden bullet without the kill camera: it flies straight to the hit
// point at a fixed speed and hands the mission's golden damage to an "enemy".
#pragma once
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
}

class simple_bullet_mover : public eng::Component {
public:
    static void describe(eng::Describe<simple_bullet_mover>& d);
    void update() override;

    void set_final_target(eng::Vec3 target) { final_target = target; }
    void set_final_gb(eng::ObjectRef target) {
        if (target) final_gb = target;
    }

    float speed_of_bullet = 1000.0f;
    eng::Vec3 final_target{0.0f};
    eng::ObjectRef final_gb;
    float bullet_damage_value = 10.0f;

private:
    void arrive();
};
