/*
 * Turns aim input into a smoothed view rotation and sways and bobs the camera around it. Aim, Stun
 * and Holdbreath only store values; update then decays the kick, advances the sway, moves the
 * angles toward their targets and writes the rotation. The bob runs separately in fixed_update on
 * the camera's own local pose. Both depend on start, which records the rest poses and finds the
 * motor.
 */
#include "game/player/fps_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/camera.h"
#include "engine/describe.h"
#include "engine/log.h"
#include "engine/physics/rigidbody.h"
#include "game/player/character_motor.h"
#include "game/player/look_math.h"

void FPSController::describe(eng::Describe<FPSController>& d) {
    d.field("FPSCamera", &FPSController::FPSCamera);
    d.field("FPSmain", &FPSController::FPSmain);
    d.field("GunView", &FPSController::GunView);
    d.field("sensitivityX", &FPSController::sensitivityX);
    d.field("sensitivityY", &FPSController::sensitivityY);
    d.field("minimumX", &FPSController::minimumX);
    d.field("maximumX", &FPSController::maximumX);
    d.field("minimumY", &FPSController::minimumY);
    d.field("maximumY", &FPSController::maximumY);
    d.field("delayMouse", &FPSController::delayMouse);
    d.field("noiseX", &FPSController::noiseX);
    d.field("noiseY", &FPSController::noiseY);
    d.method<&FPSController::Stun>("Stun");
    d.method<&FPSController::CameraForceRotation>("CameraForceRotation");
    d.method<&FPSController::HideGun>("HideGun");
    d.method<&FPSController::Holdbreath>("Holdbreath");
    d.method<&FPSController::Boost>("Boost");
    d.method<&FPSController::Jump>("Jump");
    d.method<&FPSController::Move>("Move");
}

void FPSController::start() {
    // A camera assigned beforehand wins; the children are searched only when none is set.
    if (!FPSCamera) FPSCamera = game_object().get_component_in_children<eng::Camera>();
    if (eng::Camera* cam = FPSCamera.get()) {
        localCameraPositionTemp = cam->transform().local_position();
        localCameraRotationTemp = cam->transform().local_rotation();
    }
    motor = get_component<CharacterMotor>();
    // Keeps physics from turning the body against the rotation that update writes.
    if (eng::Rigidbody* body = get_component<eng::Rigidbody>()) body->freeze_rotation = true;
    originalRotation = transform().local_rotation();
}

void FPSController::update() {
    // Closes the gap to 1 in proportion to frame time: a boost of 2 becomes 1.98 after 0.02 s.
    if (CharacterMotor* m = motor.get()) m->boostMults += (1.0f - m->boostMults) * eng::delta_time();
    // Each update removes a twentieth of the kick, so 10 becomes 9.5 and then 9.025.
    stunY += (0.0f - stunY) / 20.0f;
    advance_sway();
    aim_and_follow();
    turn_aimed_object();
    breathHolderVal += (breathHolderValtarget - breathHolderVal) / 10.0f;
    // Comes last so that it measures the camera after this frame's turn.
    track_camera_turn();
}

void FPSController::advance_sway() {
    if (!Noise) {
        // Clearing both values stops a leftover sway from drifting the aim after Noise goes off.
        noisedeltaX = noisedeltaY = 0.0f;
        return;
    }
    const float t = static_cast<float>(eng::time());
    noisedeltaX = look::tremor_step(noisedeltaX, noiseX, std::cos(t));
    noisedeltaY = look::tremor_step(noisedeltaY, noiseY, std::sin(t));
}

void FPSController::aim_and_follow() {
    const float s = eng::time_scale();
    // Input moves the target angles, and the shown angles follow. mouseDirection is not cleared
    // here, so the last Aim value keeps acting on each update until it is replaced.
    rotationXtemp += mouseDirection.x * sensitivityX * sensitivityXMult + noisedeltaX * breathHolderVal;
    rotationYtemp += mouseDirection.y * sensitivityY * sensitivityYMult + noisedeltaY * breathHolderVal;
    // With delayMouse 3 and normal time, a gap of 9 degrees shrinks by 3 and then by 2. At time
    // scale 0 the view holds still. delayMouse is a divisor and must not be zero.
    rotationX += (rotationXtemp - rotationX) / delayMouse * s;
    rotationY += (rotationYtemp - rotationY) / delayMouse * s;
    // Angle and target are reset together; otherwise the angle would chase the old target through
    // a full turn.
    if (rotationX >= 360.0f || rotationX <= -360.0f) rotationX = rotationXtemp = 0.0f;
    rotationX = ClampAngle(rotationX, minimumX, maximumX);
    rotationY = ClampAngle(rotationY, minimumY, maximumY);
    // The pitch target is limited too, so pushing against the limit stores no overshoot to undo.
    rotationYtemp = ClampAngle(rotationYtemp, minimumY, maximumY);
}

void FPSController::turn_aimed_object() {
    eng::GameObject* aimed = FPSmain ? FPSmain.get() : &game_object();
    const eng::Quat yaw = eng::angle_axis(rotationX, eng::vec_up);
    // The kick is added only here and never enters rotationY, so the aim returns to where it was
    // once the kick fades.
    const eng::Quat pitch = eng::angle_axis(rotationY + stunY, -eng::vec_right);
    aimed->transform().set_local_rotation(originalRotation * yaw * pitch);
}

void FPSController::track_camera_turn() {
    const eng::Camera* cam = FPSCamera.get();
    if (!cam) return;
    const eng::Vec3 angles = cam->transform().euler_angles();
    // On the first update lastRotation is still zero, so the difference is the camera's whole
    // angles.
    rotationDif = angles - lastRotation;
    positionDif = cam->transform().local_position() - positionDif;
    lastRotation = angles;
}

void FPSController::fixed_update() {
    if (!FPSCamera) {
        warn_once(warned_no_camera_, "no camera among its children; the camera does not bob");
        return;
    }
    bob_camera();
}

void FPSController::bob_camera() {
    const CharacterMotor* m = motor.get();
    // Half the speed is compared, so the limits below mean speeds above 6 for the strong bob and
    // above 2 for the light one.
    const float h = (m ? m->controller_speed() : 0.0f) * 0.5f;
    float frequency = 0.0f;
    float amplitude = 1.0f;
    if (h > 3.0f) {
        frequency = 1.8f;
        amplitude = 2.0f;
    } else if (h > 1.0f) {
        frequency = 1.0f;
    }
    const float step = eng::delta_time();
    const float clock = static_cast<float>(eng::fixed_time());
    // The forced roll loses 3 x step of itself each time: at a 0.02 s step, 10 degrees become 9.4.
    localCameraRotationOffset = eng::lerp(localCameraRotationOffset, eng::Vec3(0.0f), 3.0f * step);
    eng::Transform& cam = FPSCamera->transform();
    // The vertical wave runs at twice the sideways rate, giving two rises per swing. At frequency
    // 0 the sine is 0 and the cosine 1, so the target is a steady 0.3 above the rest position.
    const eng::Vec3 bob{amplitude * 0.2f * std::sin(frequency * clock * 5.0f),
                        amplitude * 0.3f * std::cos(frequency * clock * 10.0f), 0.0f};
    cam.set_local_position(eng::lerp(cam.local_position(), localCameraPositionTemp + bob, 3.0f * step));
    const eng::Vec3 rest_angles = eng::euler_angles(localCameraRotationTemp);
    const eng::Quat target = eng::euler(rest_angles + localCameraRotationOffset);
    cam.set_local_rotation(eng::slerp(cam.local_rotation(), target, 3.0f * step));
}

// Despite the name, true switches the weapon camera on. A missing view or camera is passed over
// silently.
void FPSController::HideGun(bool visible) {
    if (eng::GameObject* view = GunView.get())
        if (eng::Camera* cam = view->get_component<eng::Camera>()) cam->set_enabled(visible);
}

void FPSController::Boost(float mult) {
    // Boost, Jump and Move share one flag, so a missing motor is reported once for all three.
    if (CharacterMotor* m = motor.get()) m->boostMults = mult;
    else warn_once(warned_no_motor_, "no CharacterMotor; Boost, Jump and Move have nothing to drive");
}

void FPSController::Jump(bool jump) {
    if (CharacterMotor* m = motor.get()) m->inputJump = jump;
    else warn_once(warned_no_motor_, "no CharacterMotor; Boost, Jump and Move have nothing to drive");
}

void FPSController::Move(eng::Vec3 directionVector) {
    direction = directionVector;
    CharacterMotor* m = motor.get();
    if (!m) {
        warn_once(warned_no_motor_, "no CharacterMotor; Boost, Jump and Move have nothing to drive");
        return;
    }
    const float length = std::min(eng::magnitude(directionVector), 1.0f);
    // Squaring the length gives finer control near the centre: a half push of 0.5 yields 0.25, and
    // anything longer than 1 counts as 1.
    const eng::Vec3 input = eng::normalized(directionVector) * (length * length);
    m->inputMoveDirection = transform().rotation() * input;
}

float FPSController::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return eng::clamp(angle, min, max);
}

void FPSController::warn_once(bool& warned, const char* what) {
    if (warned) return;
    warned = true;
    eng::log_warning("FPSController on " + game_object().name() + ": " + what);
}

MM_COMPONENT(FPSController)
