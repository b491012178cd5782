// An explosion that damages every soldier of the game's own family around a
// point: lethal inside min_explode_distance, wounding inside max_explode_distance.
#pragma once
#include "engine/asset.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace eng {
template <class T>
class Describe;
}

class rocket_damage_controller : public eng::Component {
public:
    static void describe(eng::Describe<rocket_damage_controller>& d);

    // Moves to pos, shows the explosion there and hurts the soldiers one frame later.
    void rocket_hit(eng::ObjectRef pos);

    static constexpr float lethal_damage = 1500.0f;
    static constexpr float wound_damage = 50.0f;

    eng::PrefabRef explosion;
    float min_explode_distance = 0.0f;
    float max_explode_distance = 15.0f;
    float damage_is = 0.0f;

private:
    eng::Routine damage_soldiers();
};
