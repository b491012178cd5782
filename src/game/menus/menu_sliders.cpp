/*
 * Connects the settings sliders to stored values through one shared base. Each slider class
 * supplies a Setting with its store key, its range and, for some, a variable to receive the value;
 * the base does the reading, clamping and writing. A change by the player goes to the store first
 * and then through set_value(), the same path that fills the slider from the store.
 */
#include "game/menus/menu_sliders.h"

#include <algorithm>

#include "engine/describe.h"
#include "engine/platform/store.h"
#include "engine/render_scale.h"
#include "engine/ui/slider.h"
#include "engine/world.h"
#include "game/menus/menu_common.h"
#include "game/common/sound_and_menu_settings.h"
#include "game/player/mouse_look.h"
#include "game/state/accessibility.h"
#include "game/state/stored_keys.h"

void menu_slider_value::describe(eng::Describe<menu_slider_value>& d) {
    d.field("sen_slider", &menu_slider_value::sen_slider);
    d.method<&menu_slider_value::set_value>("set_value");
    d.method<&menu_slider_value::on_slider_change>("on_slider_change");
}

void menu_slider_value::set_value() {
    const Setting s = setting();
    eng::Store& store = eng::store();
    // The clamp corrects the value for use but does not write it back, so an out-of-range number
    // stays in the store until the slider is moved.
    const float value = std::clamp(keys::get_or_write(store, *s.key, s.first), s.min, s.max);
    // Set without notifying, because a notification would lead to on_slider_change(), which calls
    // set_value() again.
    if (eng::Slider* slider = sen_slider.get()) slider->set_value_without_notify(value);
    apply(value);
}

void menu_slider_value::on_slider_change() {
    const Setting s = setting();
    eng::Slider* slider = sen_slider.get();
    if (!slider) return;
    // For a volume slider, 0.4 is stored as 0.4 and anything above 1 as 1. set_value() then reads
    // that number back, so slider, store and running value agree.
    keys::set(eng::store(), *s.key, std::clamp(slider->value, s.min, s.max));
    set_value();
}

void sensitivity_value::describe(eng::Describe<sensitivity_value>& d) { d.base<menu_slider_value>(); }
menu_slider_value::Setting sensitivity_value::setting() const {
    // The lower bound keeps the sensitivity above zero: a stored 0 is used as 0.1.
    return {&keys::sen_value, 0.1f, 1.0f, &MouseLook::sensitivity};
}

void scope_sensitivity_value::describe(eng::Describe<scope_sensitivity_value>& d) { d.base<menu_slider_value>(); }
menu_slider_value::Setting scope_sensitivity_value::setting() const {
    return {&keys::sen_scope_value, 0.1f, 1.0f, &MouseLook::scope_sensitivity};
}

void render_scale_value::describe(eng::Describe<render_scale_value>& d) { d.base<menu_slider_value>(); }
menu_slider_value::Setting render_scale_value::setting() const {
    // There is no variable to fill, so the pointer is null and apply() below passes the value to
    // the engine instead.
    return {&keys::render_scale, eng::render_scale_floor, 1.0f, nullptr, keys::render_scale.initial};
}
void render_scale_value::apply(float value) const { eng::choose_render_scale(value); }

void hud_scale_value::describe(eng::Describe<hud_scale_value>& d) { d.base<menu_slider_value>(); }
menu_slider_value::Setting hud_scale_value::setting() const {
    return {&keys::hud_scale, accessibility::min_hud_scale, accessibility::max_hud_scale, nullptr,
            keys::hud_scale.initial};
}

void music_volume_slider::describe(eng::Describe<music_volume_slider>& d) { d.base<menu_slider_value>(); }
menu_slider_value::Setting music_volume_slider::setting() const {
    // Unlike the sensitivities, a volume may go down to 0, which the menu's sound buttons treat as
    // off.
    return {&keys::music_value, 0.0f, 1.0f, &SoundAndMenuSettings::music_volume};
}
void music_value::describe(eng::Describe<music_value>& d) { d.base<menu_slider_value>(); }

void sound_volume_slider::describe(eng::Describe<sound_volume_slider>& d) { d.base<menu_slider_value>(); }
menu_slider_value::Setting sound_volume_slider::setting() const {
    return {&keys::sound_value, 0.0f, 1.0f, &SoundAndMenuSettings::sound_volume};
}
void sound_value::describe(eng::Describe<sound_value>& d) { d.base<menu_slider_value>(); }

// Two of these classes are registered under a fixed string, so renaming the class does not change
// the name it is known by.
MM_COMPONENT(sensitivity_value)
MM_COMPONENT(render_scale_value)
MM_COMPONENT(scope_sensitivity_value)
MM_COMPONENT(hud_scale_value)
MM_COMPONENT_NAMED(music_volume_slider, "music_senstivity_value")
MM_COMPONENT(music_value)
MM_COMPONENT_NAMED(sound_volume_slider, "sound_senstivity_value")
MM_COMPONENT(sound_value)
