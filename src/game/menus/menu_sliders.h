// The settings sliders: each keeps one stored volume, sensitivity or resolution,
// clamped to its range, and copies it into the static that the game reads (the
// look sensitivity, the music and sound volumes, the 3D pass's render scale).
#pragma once
#include "engine/component.h"
#include "engine/ref.h"
#include "game/state/stored_keys.h"

namespace eng {
template <class T>
class Describe;
class Slider;
}  // namespace eng

class menu_slider_value : public eng::Component {
public:
    static void describe(eng::Describe<menu_slider_value>& d);
    void on_enable() override { set_value(); }
    void start() override { set_value(); }

    // Loads the stored value (the setting's first value when absent) into the slider and the target.
    void set_value();
    // Stores the slider's value clamped to the range, then set_value().
    void on_slider_change();

    eng::Ref<eng::Slider> sen_slider;

    static constexpr float first_value = 0.5f;

protected:
    struct Setting {
        const keys::FloatKey* key;
        float min;
        float max;
        float* target;  // null: apply() takes the value
        float first = first_value;
    };
    virtual Setting setting() const = 0;
    virtual void apply(float value) const { *setting().target = value; }
};

// "sen_value" in [0.1, 1] into MouseLook.sensitivity.
class sensitivity_value : public menu_slider_value {
public:
    static void describe(eng::Describe<sensitivity_value>& d);

protected:
    Setting setting() const override;
};

// "sen_scope_value" in [0.1, 1] into MouseLook.scope_sensitivity: the look speed through the scope.
class scope_sensitivity_value : public menu_slider_value {
public:
    static void describe(eng::Describe<scope_sensitivity_value>& d);

protected:
    Setting setting() const override;
};

// "render_scale" in [eng::render_scale_floor, 1] (1 when absent) into the engine's chosen render scale.
class render_scale_value : public menu_slider_value {
public:
    static void describe(eng::Describe<render_scale_value>& d);

protected:
    Setting setting() const override;
    void apply(float value) const override;
};

// "hud_scale" in [0.75, 1.25] (1 when absent); a mission's HUD takes it when it starts.
class hud_scale_value : public menu_slider_value {
public:
    static void describe(eng::Describe<hud_scale_value>& d);

protected:
    Setting setting() const override;
    void apply(float) const override {}
};

// "music_value" in [0, 1] into SoundAndMenuSettings.music_volume.
class music_volume_slider : public menu_slider_value {
public:
    static void describe(eng::Describe<music_volume_slider>& d);

protected:
    Setting setting() const override;
};
class music_value : public music_volume_slider {
public:
    static void describe(eng::Describe<music_value>& d);
};

// "sound_value" in [0, 1] into SoundAndMenuSettings.sound_volume.
class sound_volume_slider : public menu_slider_value {
public:
    static void describe(eng::Describe<sound_volume_slider>& d);

protected:
    Setting setting() const override;
};
class sound_value : public sound_volume_slider {
public:
    static void describe(eng::Describe<sound_value>& d);
};
