/*
 * Turns button messages and a polled slider into calls on the weapon holder found in awake. The
 * fire and zoom messages go straight through, while update first checks the HUD's mode, then reads
 * the slider and passes its value to follow_slider. That method acts on crossings of the
 * threshold, not on the value itself: called remembers the side last seen.
 */
#include "game/weapons/fps_input_controller.h"

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/ui/slider.h"
#include "game/common/find_tagged.h"
#include "game/common/hud_link.h"
#include "game/weapons/gun.h"
#include "game/weapons/weapon_holder.h"
#include "game/weapons/radial_slider_zoom.h"
#include "game/common/run_state.h"
#include "game/common/tags.h"
#include "game/common/messages.h"

void FPSInputController::describe(eng::Describe<FPSInputController>& d) {
    d.field("zoom_slider", &FPSInputController::zoom_slider);
    d.field("radial_zoom_slider", &FPSInputController::radial_zoom_slider);
    d.method<&FPSInputController::shoot_pressed>(msg::shoot_pressed);
    d.method<&FPSInputController::zoom_pressed>(msg::zoom_pressed);
}

void FPSInputController::awake() { weapon_holder = game_object().get_component_in_children<WeaponHolder>(true); }

void FPSInputController::start() { hud = eng::ObjectRef(common::tagged(tags::ingamegui)); }

void FPSInputController::shoot_pressed() {
    if (WeaponHolder* holder = weapon_holder.get()) holder->Shoot();
    else if (!warned_no_holder_) {
        warned_no_holder_ = true;
        eng::log_warning("FPSInputController on " + game_object().name() + ": no GunHanddle; nothing to fire or zoom");
    }
}

void FPSInputController::zoom_pressed() {
    if (WeaponHolder* holder = weapon_holder.get()) holder->Zoom();
}

void FPSInputController::update() {
    // A HUD in another mode stops the slider; a HUD without a mode does not, and is reported once.
    if (const std::optional<int> mode = hud_link::mode(hud.get())) {
        if (*mode != hud_link::in_play) return;
    } else if (!warned_no_hud_) {
        warned_no_hud_ = true;
        eng::log_warning("FPSInputController on " + game_object().name() +
                         ": no InGameGUI on an object tagged \"ingamegui\"; the zoom slider works without its mode");
    }
    if (const std::optional<float> value = slider_value()) follow_slider(*value);
}

std::optional<float> FPSInputController::slider_value() const {
    // The radial slider wins over the plain one and is scaled: 5 becomes 0.05, the threshold,
    // while a plain slider's value is used as it is.
    if (const radial_slider_zoom* radial = radial_zoom_slider.get()) return radial->_value * 0.01f;
    if (const eng::Slider* slider = zoom_slider.get()) return slider->value;
    return std::nullopt;
}

// Crossing the threshold upward raises a lowered scope (one raised with the zoom button
// stays up); coming back lowers it, unless the weapon in hand does that itself (it
// follows the radial slider's value too), so the scope never toggles twice.
void FPSInputController::follow_slider(float value) {
    if (value >= zoom_threshold && !called) {
        // Recorded before the Zooming test, so the crossing counts even when the scope is already
        // up and is not acted on later while the slider stays there.
        called = true;
        if (run::Zooming) return;
        zoom_pressed();
        common::send_to_first_tagged(tags::fade, msg::fade_in);
    } else if (value <= zoom_threshold && called) {
        called = false;
        // A scope already lowered by other means must be left alone, as another zoom request would
        // raise it.
        if (!run::Zooming || weapon_lowers_itself()) return;
        zoom_pressed();
        common::send_to_first_tagged(tags::fade, msg::fade_in);
    }
}

bool FPSInputController::weapon_lowers_itself() const {
    const WeaponHolder* holder = weapon_holder.get();
    // Without a holder or a gun the answer is false, and the lowering is left to this class.
    const Gun* gun = holder ? holder->CurrentGun.get() : nullptr;
    return gun && gun->called;
}

MM_COMPONENT(FPSInputController)
