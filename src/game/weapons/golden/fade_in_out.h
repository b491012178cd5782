// The golden bullet's trail tint: on "fade_out" the trail's colour starts from
// clear and its alpha climbs to one half over about 0.7 s of game time.
#pragma once
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
class MeshRenderer;
}  // namespace eng

class fade_in_out : public eng::Component {
public:
    static void describe(eng::Describe<fade_in_out>& d);
    void awake() override;
    void update() override;

    void fade_out();
    void fade_in() {}

    static constexpr float alpha_rate = 0.7f;  // per second
    static constexpr float alpha_end = 0.5f;

    eng::Ref<eng::MeshRenderer> render_to_fade;  // the own renderer when unset
    bool is_fade_out = false;
    eng::Color start_color;
    eng::Color end_color;
    float duration = 1.0f;

private:
    bool warned_ = false;
};
