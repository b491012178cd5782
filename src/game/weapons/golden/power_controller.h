// The magic power effect: its charging effects, the burst that spawns the magic
// effects with a slow-motion pulse and kills the soldiers standing close to it,
// and the HUD refresh once it is ready again.
#pragma once
#include <vector>

#include "engine/asset.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
}

class power_controller : public eng::Component {
public:
    static void describe(eng::Describe<power_controller>& d);
    void start() override;

    void Draw_Magic();
    void deactive_call();
    void active_call();

    static constexpr float magic_damage = 1500.0f;
    static constexpr float slow_motion_speed = 0.8f;

    eng::ObjectRef magic_Point;
    std::vector<eng::PrefabRef> MagicEffects;
    std::vector<eng::PrefabRef> PreMagicEffects;
    float min_distance = 1.0f;
    eng::ObjectRef ingameGui;

private:
    eng::GameObject* magic_point_or_warn();
    void spawn_pre_effect(std::size_t index, eng::GameObject* parent);
    void burst();
    void hurt_close_soldiers();
};
