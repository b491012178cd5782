// The focus effect on one enemy: the player is turned to face it, look control
// off and time slowed, until the fade (curve_fade_image: opacity along a curve
// while its step runs 0 to 1) completes; then the enemy finishes the player.
#pragma once
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "game/effects/curve.h"

namespace eng {
template <class T>
class Describe;
class Animation;
class Image;
}  // namespace eng

class curve_fade_image : public eng::Component {
public:
    static void describe(eng::Describe<curve_fade_image>& d);
    void awake() override;
    void on_enable() override { incrementStep = 0.0f; }
    void update() override;

    std::vector<curve_key> curve;  // opacity by step; empty: opacity = step
    float speed = 1.0f;            // step per second of game time
    eng::Ref<eng::Image> image;    // the own image when unset
    float incrementStep = 0.0f;

private:
    bool warned_ = false;
};

class enemy_effect_controller : public eng::Component {
public:
    static void describe(eng::Describe<enemy_effect_controller>& d);
    void start() override;

    void start_the_effect(eng::Ref<eng::Animation> animation);

    static constexpr float focus_time_scale = 0.2f;

    eng::ObjectRef fade_in_object;
    eng::ObjectRef player_obj;
    eng::Ref<curve_fade_image> fade_inout_script;
    eng::Ref<eng::Animation> enemy_anim;

private:
    void turn_player_to(const eng::GameObject& enemy);
    eng::Routine wait_for_fade();
    void fade_complete();
};
