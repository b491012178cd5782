// The settings sliders: each keeps one stored volume or sensitivity, clamped
// to its range, and copies it into the static that the game reads (the look
// sensitivity, the music and sound volumes).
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

    // Loads the stored value (0.5 when absent) into the slider and the target.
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
        float* target;
    };
    virtual Setting setting() const = 0;
};

// "sen_value" in [0.1, 1] into MouseLook.sensitivity.
class sensitivity_value : public menu_slider_value {
public:
    static void describe(eng::Describe<sensitivity_value>& d);

protected:
    Setting setting() const override;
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
