/*
 * Three camera behaviours that share no state with one another. The orbit camera seeds its angles
 * and distances in start; each late_update then adds input to yaw and pitch, limits the pitch,
 * eases the distance and places the camera behind its target. Its messages only change height,
 * drag speed and field of view between those passes. The second behaviour rotates in place
 * relative to a target, and the third keeps a running local pitch that recoil can push.
 */
#include "game/player/camera_rigs.h"

#include "engine/camera.h"
#include "engine/describe.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/platform/platform.h"
#include "engine/statics.h"
#include "engine/ui/rect_transform.h"
#include "game/common/find_tagged.h"
#include "game/common/messages.h"

float OrbitCamera::sensitivity = 1.0f;

void OrbitCamera::describe(eng::Describe<OrbitCamera>& d) {
    using C = OrbitCamera;
    d.field("tezxt_1", &C::tezxt_1);
    d.field("tezxt_2", &C::tezxt_2);
    d.field("mouseXSpeedMod", &C::mouseXSpeedMod);
    d.field("mouseYSpeedMod", &C::mouseYSpeedMod);
    d.field("MinViewDistance", &C::MinViewDistance);
    d.field("MaxViewDistance", &C::MaxViewDistance);
    d.field("ZoomRate", &C::ZoomRate);
    d.field("distance", &C::distance);
    d.field("isCorrected", &C::isCorrected);
    d.field("cameraTargetHeight", &C::cameraTargetHeight);
    d.method<&C::zoom_pressed>(msg::zoom_pressed);
    d.method<&C::in_water>("in_water");
    d.method<&C::default_condition>("default_condition");
    d.method<&C::under_tunnel>("under_tunnel");
}

// The pitch is read back in (-180, 180] so a camera looking slightly up does
// not start at the clamp limit.
void OrbitCamera::start() {
    if (eng::GameObject* t = common::tagged("player_cam_pos")) CameraTarget = t->ref();
    else eng::log_warning("CamaraJugador on " + game_object().name() + ": no object tagged player_cam_pos");
    const eng::Vec3 e = transform().euler_angles();
    x = e.y;
    // The sign is flipped because late_update builds the rotation from -y: an Euler pitch of 350
    // becomes -10, is kept as y = 10 and goes back out as -10.
    y = -eng::delta_angle(0.0f, e.x);
    // All three distances begin equal, so the camera does not ease out from zero on its first
    // frames.
    desireDistance = correctedDistance = currentDistance = distance;
}

// Only one turn is taken off before clamping. With limits -15 and 25, -370 becomes -10 and stays,
// while 400 becomes 40 and ends at 25.
float OrbitCamera::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return eng::clamp(angle, min, max);
}

bool OrbitCamera::in_excluded_area(const eng::Touch& t) const {
    for (const eng::Ref<eng::RectTransform>* area : {&tezxt_1, &tezxt_2}) {
        const eng::RectTransform* r = area->get();
        if (!r) continue;
        const eng::Rect rect = r->screen_rect();
        // Testing the start position too keeps a drag that began inside an area ignored after it
        // slides out.
        if (rect.contains(t.position) || rect.contains(t.start_position)) return true;
    }
    return false;
}

void OrbitCamera::read_input() {
    eng::Input& in = eng::input();
    if (!eng::platform().is_mobile()) {
        if (!in.button_held(eng::PointerButton::right)) return;
        x += in.axis("Mouse X") * mouseXSpeedMod * sensitivity;
        y += in.axis("Mouse Y") * mouseYSpeedMod * sensitivity;
        return;
    }
    // Every accepted moving finger adds its delta, so two fingers dragging together turn the
    // camera by the sum.
    for (const eng::Touch& t : in.touches()) {
        if (t.phase != eng::TouchPhase::moved || in_excluded_area(t)) continue;
        x += t.delta.x * mouseXSpeedMod * sensitivity;
        y += t.delta.y * mouseYSpeedMod * sensitivity;
    }
}

void OrbitCamera::late_update() {
    eng::GameObject* target = CameraTarget.get();
    if (!target) return;
    read_input();
    // The limited value is stored back in y, so dragging past the limit builds up nothing that
    // must be undone first.
    y = ClampAngle(y, -15.0f, 25.0f);
    const eng::Quat rotation = eng::euler(eng::Vec3(-y, x, 0.0f));
    desireDistance = eng::clamp(desireDistance, MinViewDistance, MaxViewDistance);
    correctedDistance = desireDistance;
    // With isCorrected off the distance always eases; with it on, only growth eases and a shorter
    // distance applies at once. At ZoomRate 20 and a 0.02 s frame, 0.4 of the gap closes.
    if (!isCorrected || correctedDistance > currentDistance)
        currentDistance = eng::lerp(currentDistance, correctedDistance, eng::delta_time() * ZoomRate);
    else
        currentDistance = correctedDistance;
    const eng::Vec3 look_point = target->transform().position();
    // Subtracting this offset moves back along the view and up: distance 3 and height 1 put the
    // camera 3 units behind the target point and 1 above.
    const eng::Vec3 offset = eng::forward(rotation) * currentDistance + eng::Vec3(0.0f, -cameraTargetHeight, 0.0f);
    transform().set_position_and_rotation(look_point - offset, rotation);
}

void OrbitCamera::set_view(float fov) {
    if (eng::Camera* cam = get_component<eng::Camera>()) cam->field_of_view = fov;
}

void OrbitCamera::zoom_pressed() {
    // The flag says what the next press does. It starts true, so the first press narrows the view
    // and the second restores it; both also overwrite the height set by in_water or under_tunnel.
    if (zoom_pressed_or_not) {
        set_view(30.0f);
        cameraTargetHeight = 0.7f;
        mouseXSpeedMod = mouseYSpeedMod = 0.2f;
    } else {
        set_view(60.0f);
        cameraTargetHeight = 1.0f;
        mouseXSpeedMod = mouseYSpeedMod = 0.6f;
    }
    zoom_pressed_or_not = !zoom_pressed_or_not;
}

void cam_follow::describe(eng::Describe<cam_follow>& d) {
    d.field("target", &cam_follow::target);
    d.field("damping", &cam_follow::damping);
    d.field("smooth", &cam_follow::smooth);
    d.field("minDistance", &cam_follow::minDistance);
    d.field("alpha", &cam_follow::alpha);
    d.field("property", &cam_follow::property);
    d.field("color", &cam_follow::color);
}

void cam_follow::late_update() {
    const eng::GameObject* t = target.get();
    if (!t) return;
    const eng::Vec3 to_target = t->transform().position() - transform().position();
    if (eng::sq_magnitude(to_target) < 1e-10f) return;  // on the target: no direction to face
    const float dt = eng::delta_time();
    if (smooth) {
        transform().set_rotation(eng::slerp(transform().rotation(), eng::look_rotation(to_target), dt * damping));
        return;
    }
    transform().set_rotation(eng::look_rotation(-to_target));
    // Reached only when smooth is off. With the target 5 away, minDistance 10 and a 0.02 s frame,
    // alpha goes from 1 to 0.96.
    const float goal = eng::magnitude(to_target) < minDistance ? 0.0f : 1.0f;
    alpha = eng::lerp(alpha, goal, dt * 2.0f);
    color.a = alpha;
}

void pointer_pitch_control::describe(eng::Describe<pointer_pitch_control>& d) {
    d.field("sensitivityY", &pointer_pitch_control::sensitivityY);
    d.field("minimumY", &pointer_pitch_control::minimumY);
    d.field("maximumY", &pointer_pitch_control::maximumY);
    d.field("aimSens", &pointer_pitch_control::aimSens);
    d.field("normalSens", &pointer_pitch_control::normalSens);
    d.field("speed", &pointer_pitch_control::speed);
    d.field("smooth", &pointer_pitch_control::smooth);
    d.method<&pointer_pitch_control::dorecoil>("dorecoil");
}

// "Aim" is the secondary pointer button; "zooming" is said once per press, not every frame.
void pointer_pitch_control::update() {
    eng::Input& in = eng::input();
    const bool aiming = in.button_held(eng::PointerButton::right);
    if (in.button_down(eng::PointerButton::right)) eng::log_info("zooming");
    // Chosen afresh each frame, so a sensitivityY set elsewhere is replaced before it is used.
    sensitivityY = aiming ? aimSens : normalSens;
    rotationY += in.axis("Mouse Y") * sensitivityY * smooth * eng::delta_time() * speed;
    rotationY = eng::clamp(rotationY, minimumY, maximumY);
    const eng::Vec3 e = transform().local_euler_angles();
    // The local yaw is kept for whatever else turns the object, while roll is forced to zero.
    transform().set_local_euler_angles(eng::Vec3(-rotationY, e.y, 0.0f));
}

// The push is limited by the clamp in the next update. A recoil of 5 in a 0.02 s frame adds 2
// degrees.
void pointer_pitch_control::dorecoil(float recoil) { rotationY += eng::delta_time() * recoil * 20.0f; }

static void reset_camera_rig_statics() { OrbitCamera::sensitivity = 1.0f; }
MM_STATICS(reset_camera_rig_statics)
MM_COMPONENT_NAMED(OrbitCamera, "CamaraJugador")
MM_COMPONENT(cam_follow)
MM_COMPONENT_NAMED(pointer_pitch_control, "camerarotate")
