// Pop-up animation of a panel: when shown it grows (or shrinks) from an initial
// scale to a final one along a curve, optionally with a hit sound and an effect
// at a chosen moment, and then shows its follow-up objects. It also runs while
// the game is paused, by a fixed step per frame.
#pragma once
#include <vector>

#include "engine/asset.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "game/effects/curve.h"

namespace eng {
template <class T>
class Describe;
template <class S>
class DescribeStruct;
class AudioSource;
}  // namespace eng


class popup_scaling_base : public eng::Component {
public:
    static void describe(eng::Describe<popup_scaling_base>& d);
    void on_enable() override;
    void start() override;
    void update() override;

    std::vector<curve_key> curve;
    float speed = 1.0f;
    float initial_scale_factor = 0.0f;
    float final_scale_factor = 1.0f;
    bool QuickSlideOnEnable = true;
    std::vector<eng::ObjectRef> next_obj;
    bool is_sound_depended = false;
    eng::AssetId hit_sound;
    eng::PrefabRef sound_end_effect;
    float instantiate_z_pos = -22.0f;

    float incrementStep = 0.0f;
    bool once = false;
    bool first_time = true;
    eng::Ref<eng::AudioSource> sound_player;
    float sound_time = 0.0f;
    // Kept for the scene data; they do not move the animation.
    eng::Vec3 targetToReach{0.0f};
    eng::Vec3 currentPosition{0.0f};
    eng::ObjectRef thisTransform;
    eng::Vec3 quickSlideDistance{-200.0f, 0.0f, 0.0f};
    eng::Vec3 start_scale{1.0f};
    eng::Vec3 final_scale{1.0f};

    // The game counts as paused at or below this time scale.
    static constexpr float paused_time_scale = 0.1f;
    static constexpr float sound_moment = 0.3f;

protected:
    virtual float paused_step() const = 0;
    virtual float reveal_at() const = 0;     // incrementStep at which next_obj appear
    virtual void sound_moment_reached() = 0;  // plays and spawns what the variant does
    void spawn_effect(eng::Vec3 position);

private:
    void restart();
    void scale_towards_final();
};

class popup_scaling : public popup_scaling_base {
public:
    static void describe(eng::Describe<popup_scaling>& d);
    bool is_star = false;

protected:
    float paused_step() const override { return is_star ? 0.09f : 0.03f; }
    float reveal_at() const override { return 1.0f; }
    void sound_moment_reached() override;
};

// Shows its follow-up objects half-way and spawns its effect at a fixed place.
class popup_scaling_disable : public popup_scaling_base {
public:
    static void describe(eng::Describe<popup_scaling_disable>& d);
    float instantiate_x_pos = 0.0f;
    float instantiate_y_pos = 0.0f;

protected:
    float paused_step() const override { return 0.03f; }
    float reveal_at() const override { return 0.5f; }
    void sound_moment_reached() override;
};
