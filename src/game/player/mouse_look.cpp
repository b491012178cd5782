/*
 * Turns the player's view from touches, right-button drags and the stick. The first late_update
 * snaps to the mission's starting yaw; later ones stop unless the HUD allows turning, then feed
 * each input through the same drag step. That step moves target angles, lets the current angles
 * follow, and eases the transform toward them, so motion is smoothed twice. One finger at a time
 * owns the look, and the finger reported by do_not_move is left out. start must run first, since
 * it fills the limits used for clamping.
 */
#include "game/player/mouse_look.h"

#include <cmath>

#include "engine/camera.h"
#include "engine/describe.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/platform/platform.h"
#include "engine/platform/store.h"
#include "engine/statics.h"
#include "game/common/array_start_pos.h"
#include "game/common/find_tagged.h"
#include "game/common/hud_link.h"
#include "game/common/messages.h"
#include "game/common/run_state.h"
#include "game/player/look_math.h"
#include "game/state/accessibility.h"
#include "game/common/tags.h"
#include "game/state/stored_keys.h"

float MouseLook::sensitivity = 1.0f;
float MouseLook::scope_sensitivity = 1.0f;

float MouseLook::drag_sensitivity() { return run::Zooming ? scope_sensitivity : sensitivity; }

void MouseLook::describe(eng::Describe<MouseLook>& d) {
    d.field("axes", &MouseLook::axes);
    d.field("sensitivityX", &MouseLook::sensitivityX);
    d.field("sensitivityY", &MouseLook::sensitivityY);
    d.field("minimumX", &MouseLook::minimumX);
    d.field("maximumX", &MouseLook::maximumX);
    d.field("minimumY", &MouseLook::minimumY);
    d.field("maximumY", &MouseLook::maximumY);
    d.field("noiseX", &MouseLook::noiseX);
    d.field("noiseY", &MouseLook::noiseY);
    d.method<&MouseLook::do_not_move>(msg::do_not_move);
    d.method<&MouseLook::now_move>(msg::now_move);
    d.method<&MouseLook::look_off>(msg::look_off);
    d.method<&MouseLook::set_xtemp>("set_xtemp");
    d.method<&MouseLook::called_once_time>("called_once_time");
}

// Each enabling allows the idle step again until the next touch.
void MouseLook::on_enable() { my_once_time_bool = true; }

void MouseLook::start() {
    if (array_start_pos* env = common::tagged_component<array_start_pos>(tags::env)) {
        // In rot_x_limits, y is the lower yaw limit, x the upper one and z the starting yaw.
        minimumX = env->rot_x_limits.y;
        maximumX = env->rot_x_limits.x;
        start_x_rot_value = env->rot_x_limits.z;
    }
    // Copies of the limits: late_update clamps the targets to them, and snap_to_start restores the
    // working limits from them.
    x_min_limit = minimumX;
    x_max_limit = maximumX;
    y_min_limit = minimumY;
    y_max_limit = maximumY;
    hud = eng::ObjectRef(common::tagged(tags::ingamegui));
    // The look speeds the player chose, as stored (the settings page may never have been opened this run).
    const eng::Store& stored = eng::store();
    // A missing key leaves the current speed alone; a stored 3 is cut to 1 and a stored 0 is
    // raised to 0.1.
    if (keys::has(stored, keys::sen_value)) sensitivity = eng::clamp(keys::get(stored, keys::sen_value), 0.1f, 1.0f);
    if (keys::has(stored, keys::sen_scope_value))
        scope_sensitivity = eng::clamp(keys::get(stored, keys::sen_scope_value), 0.1f, 1.0f);
}

void MouseLook::late_update() {
    if (!is_flag_ignore_limit) {
        snap_to_start();
        return;
    }
    if (!hud_lets_the_view_turn()) return;
    // On a phone and on a desktop alike: drags on the left half (the mouse's left button is a
    // finger there too), and on a desktop the mouse moved with its right button held.
    // Only the phone settles the view by itself before the first touch (the idle step reads the
    // pointer's axes, which on a desktop move with the mouse whether or not a button is held).
    read_touches(eng::platform().is_mobile());
    read_right_drag();
    read_stick();
    // Limits the targets after all inputs have been added, so a long drag against the edge leaves
    // no overshoot to drag back.
    rotationXtemp = eng::clamp(rotationXtemp, x_min_limit, x_max_limit);
    rotationYtemp = eng::clamp(rotationYtemp, y_min_limit, y_max_limit);
}

void MouseLook::snap_to_start() {
    // Target and current yaw are set together, leaving nothing to ease on the next frame.
    rotationX = rotationXtemp = start_x_rot_value;
    rotationY = eng::clamp(rotationYtemp, minimumY, maximumY);
    rotationX = eng::clamp(rotationX, minimumX, maximumX);
    transform().set_rotation(eng::euler({rotationY, rotationX, 0.0f}));
    is_flag_ignore_limit = true;
    minimumX = x_min_limit;
    maximumX = x_max_limit;
    minimumY = y_min_limit;
    maximumY = y_max_limit;
}

bool MouseLook::hud_lets_the_view_turn() {
    // With a HUD, only the in_play mode lets the view turn; with none, the view turns and a
    // warning is logged once.
    if (const std::optional<int> mode = hud_link::mode(hud.get())) return *mode == hud_link::in_play;
    warn_once(warned_no_hud_, "no InGameGUI on an object tagged \"ingamegui\"; the view turns without its mode");
    return true;
}

void MouseLook::read_touches(bool idle_before_touches) {
    const std::vector<eng::Touch>& touches = eng::input().touches();
    if (touches.empty()) {
        // With no touches left, ownership is dropped here as well, so a finger whose end was never
        // seen cannot block the next one.
        slider_finger_id = -1;
        if (my_once_time_bool && idle_before_touches) idle_step();
        return;
    }
    // Any touch ends the idle step, even one that does not turn the view.
    my_once_time_bool = false;
    for (const eng::Touch& t : touches)
        if (t.finger_id != slider_finger_id_not_move) examine(t);
}

void MouseLook::read_right_drag() {
    const eng::Input& in = eng::input();
    // The frame of the press is skipped because its pointer movement may have come before the
    // button went down.
    if (!in.button_held(eng::PointerButton::right) || in.button_down(eng::PointerButton::right)) return;
    // A still pointer must not reach turn_by_drag, which would advance the tremor and add it to
    // the targets even for a zero drag.
    if (in.pointer_delta() != eng::Vec2(0.0f)) turn_by_drag(in.pointer_delta());
}

// The stick turns the view as a drag would, so the look speeds of the settings (with and
// without the scope) apply to it as they do to a finger.
void MouseLook::read_stick() {
    const eng::Vec2 drag = look::stick_drag(stick_, eng::input().stick(), eng::delta_time());
    if (drag != eng::Vec2(0.0f)) turn_by_drag(drag);
}

void MouseLook::examine(const eng::Touch& t) {
    using Phase = eng::TouchPhase;
    const bool mine = t.finger_id == slider_finger_id;
    // Only a touch that begins on the look half while no finger owns the look can claim it. The
    // side is not tested again, so the drag may cross the middle, and a finger already down does
    // not take over when the owner lifts.
    if (t.phase == Phase::began && slider_finger_id == -1 &&
        accessibility::on_look_half(t.position.x, static_cast<float>(eng::input().screen_width()),
                                 accessibility::current().left_handed)) {
        slider_finger_id = t.finger_id;
    } else if (t.phase == Phase::moved && mine) {
        if (axes == RotationAxes::MouseXAndY) turn_by_drag(t.delta);
        // once is tested first, so after the message has been sent the store is no longer read on
        // each move.
        if (!once && keys::get(eng::store(), keys::tut) == 1) {
            once = true;
            common::send_to_first_tagged(tags::tutorial, msg::Zoom_tut);
        }
    } else if ((t.phase == Phase::ended || t.phase == Phase::cancelled) && mine) {
        slider_finger_id = -1;
    }
}

void MouseLook::turn_by_drag(eng::Vec2 drag) {
    if (!take_sensitivity_from_view()) return;
    advance_tremor();
    // Sensitivity follows the field of view: at 60 it is 60 / 600 = 0.1, so a 50 pixel drag at
    // look speed 1 moves the target 5 degrees, and a narrower view moves it less.
    rotationXtemp += drag.x * sensitivityX * drag_sensitivity() + noisedeltaX;
    rotationYtemp += drag.y * sensitivityY * drag_sensitivity() + noisedeltaY;
    follow_targets();
    const eng::Quat target = eng::euler({-rotationY, rotationX, 0.0f});
    // A 0.02 s frame covers 0.18 of the way. lerp_rotation clamps the fraction to 1, so a long
    // frame lands on the target without passing it.
    transform().set_local_rotation(look::lerp_rotation(transform().local_rotation(), target, 9.0f * eng::delta_time()));
}

void MouseLook::idle_step() {
    advance_tremor();
    eng::Input& in = eng::input();
    // Uses sensitivityX as it stands, without refreshing it from the camera or applying the
    // player's look speed.
    rotationXtemp += in.axis("Mouse X") * sensitivityX + noisedeltaX;
    rotationYtemp += in.axis("Mouse Y") * sensitivityY + noisedeltaY;
    follow_targets();
    const eng::Quat target = eng::euler({-rotationY, rotationX, 0.0f});
    transform().set_local_rotation(eng::slerp(transform().local_rotation(), target, 5.0f * eng::delta_time()));
}

void MouseLook::called_once_time() {
    if (!take_sensitivity_from_view()) return;
    // The tremor advances but is not added to the targets here; the new values count from the next
    // drag or idle step.
    advance_tremor();
    follow_targets();
    const eng::Quat target = eng::euler({-rotationY, rotationX, 0.0f});
    transform().set_local_rotation(look::lerp_rotation(transform().local_rotation(), target, 9.0f * eng::delta_time()));
}

bool MouseLook::take_sensitivity_from_view() {
    const eng::Camera* view = eng::Camera::main();
    if (!view) {
        warn_once(warned_no_camera_, "no main camera; drags do not turn the view");
        return false;
    }
    // Replaces both described sensitivities, so the values set on the component last only until
    // the first drag.
    sensitivityX = sensitivityY = view->field_of_view * fov_to_sensitivity;
    return true;
}

void MouseLook::advance_tremor() {
    const float t = static_cast<float>(eng::time());
    // Cosine and sine keep the two axes out of step, so the sideways and vertical tremor do not
    // peak together.
    noisedeltaX = look::tremor_step(noisedeltaX, noiseX, std::cos(t));
    noisedeltaY = look::tremor_step(noisedeltaY, noiseY, std::sin(t));
}

void MouseLook::follow_targets() {
    const float s = eng::time_scale();
    // A third of the gap closes per call at normal time: 9 degrees shrink to 6, then 4. At time
    // scale 0 the angles stay put.
    rotationX += s * (rotationXtemp - rotationX) / 3.0f;
    rotationY += s * (rotationYtemp - rotationY) / 3.0f;
    rotationY = eng::clamp(rotationY, minimumY, maximumY);
}

// Each caller passes its own flag, so the HUD and camera warnings each appear once per component.
void MouseLook::warn_once(bool& warned, const char* what) {
    if (warned) return;
    warned = true;
    eng::log_warning("MouseLook on " + game_object().name() + ": " + what);
}

MM_COMPONENT(MouseLook)

static void reset_mouse_look_statics() { MouseLook::sensitivity = MouseLook::scope_sensitivity = 1.0f; }
MM_STATICS(reset_mouse_look_statics)
