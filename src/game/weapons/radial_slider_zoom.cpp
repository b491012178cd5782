/*
 * Turns a vertical finger drag into a zoom value, shown on the bar and sent to the weapon.
 * OnPointerDown opens the gate can_save_value, and late_update reads touches only while it is
 * open. The gate must be open when a touch is in its began phase, because take_finger runs only
 * then; follow and release afterwards react to that finger id alone. Releasing closes the gate and
 * lets the player move again. The mouse wheel takes a separate way in through turn_by, which
 * changes the same _value.
 */
#include "game/weapons/radial_slider_zoom.h"

#include "engine/describe.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/ui/graphic.h"
#include "engine/world.h"
#include "game/common/find_tagged.h"
#include "game/common/messages.h"
#include "game/common/tags.h"

void radial_slider_zoom::describe(eng::Describe<radial_slider_zoom>& d) {
    d.field("_bar", &radial_slider_zoom::_bar);
    d.field("button", &radial_slider_zoom::button);
    d.method<&radial_slider_zoom::OnPointerDown>("OnPointerDown");
    d.method<&radial_slider_zoom::value_change>("value_change");
    d.method<&radial_slider_zoom::not_move_at_this_id>("not_move_at_this_id");
}

void radial_slider_zoom::start() {
    player_obj = eng::ObjectRef(common::tagged(tags::player));
    gun = eng::ObjectRef(common::tagged("gun"));
}

void radial_slider_zoom::late_update() {
    if (!can_save_value) return;
    const std::vector<eng::Touch>& touches = eng::input().touches();
    // With no touches left there is no ended phase to wait for, so the slider is released here and
    // the player is not left blocked.
    if (touches.empty()) {
        release();
        return;
    }
    for (const eng::Touch& t : touches) {
        examine(t);
        // The touch just examined may have released the slider; the remaining ones must then not
        // take it again.
        if (!can_save_value) return;
    }
}

void radial_slider_zoom::examine(const eng::Touch& t) {
    using Phase = eng::TouchPhase;
    if (t.phase == Phase::began && slider_finger_id == -1) take_finger(t);
    else if (t.phase == Phase::moved && t.finger_id == slider_finger_id) follow(t);
    else if ((t.phase == Phase::ended || t.phase == Phase::cancelled) && t.finger_id == slider_finger_id) release();
}

void radial_slider_zoom::take_finger(const eng::Touch& t) {
    slider_finger_id = t.finger_id;
    // The zero point is set once and kept for later drags, so a new drag continues on the same
    // scale. It must be at least 1 because follow divides by it.
    if (!touch_start) {
        // Drags are measured as a share of the start height, so a start on the bottom
        // edge measures nothing; the next drag's start is taken instead.
        if (t.position.y >= 1.0f) {
            start_pos_val = t.position.y;
            touch_start = true;
        } else {
            eng::log_warning("radial_slider_zoom: a first drag on the bottom edge cannot zoom; the next one sets the zero point");
        }
    }
    if (eng::GameObject* player = player_obj.get()) player->send_message(msg::do_not_move, t.finger_id);
}

void radial_slider_zoom::follow(const eng::Touch& t) {
    if (!touch_start) return;
    // With a start height of 400, a finger at 300 gives a change of 100 and a value of 25.
    final_change = start_pos_val - t.position.y;
    // 100 x drag / start height: the bottom edge gives 100, dragging up goes negative.
    _value = 100.0f * final_change / start_pos_val;
    value_change(_value);
    if (eng::GameObject* weapon = current_gun()) weapon->send_message(msg::fov_radial_slider_value, _value);
}

void radial_slider_zoom::turn_by(float by) {
    // This is false only for NaN, which would otherwise stay in _value for good.
    if (!(by == by)) return;
    // The upper limit of 99 stays below the 100 that value_change rejects: 95 plus 10 becomes 99
    // and still shows on the bar.
    _value = eng::clamp(_value + by, 0.0f, max_value);
    value_change(_value);
    if (eng::GameObject* weapon = current_gun()) weapon->send_message(msg::fov_radial_slider_value, _value);
}

void radial_slider_zoom::release() {
    slider_finger_id = -1;
    can_save_value = false;
    if (eng::GameObject* player = player_obj.get()) player->send_message(msg::now_move);
}

void radial_slider_zoom::value_change(float value) {
    // Values outside the range, and NaN, leave the bar and knob as they were. A value of 25 fills
    // 0.25 x 155 / 360, about 0.108 of the circle, and turns the knob by -38.75 degrees.
    if (!(value >= 0.0f && value < 100.0f)) return;
    const float fraction = value / 100.0f * bar_degrees / 360.0f;
    if (eng::Image* bar = _bar.get()) bar->set_fill_amount(fraction);
    if (eng::GameObject* knob = button.get()) knob->transform().set_local_euler_angles({0.0f, 0.0f, -360.0f * fraction});
}

// The weapon in hand: the one found on the first frame while it is out, else the one out now.
eng::GameObject* radial_slider_zoom::current_gun() {
    eng::GameObject* weapon = gun.get();
    if (!weapon || !weapon->active_in_hierarchy()) {
        weapon = common::tagged("gun");
        if (weapon) gun = weapon->ref();
    }
    return weapon;
}

MM_COMPONENT(radial_slider_zoom)
