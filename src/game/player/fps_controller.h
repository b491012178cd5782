// The scoped view's camera controller: scope sway while zoomed, the upward kick
// of each shot, breath holding, a camera bob from the player's speed, short
// forced camera rolls, hiding the weapon camera, and how far the camera turned.
#pragma once
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
class Camera;
}  // namespace eng
class CharacterMotor;

class FPSController : public eng::Component {
public:
    static void describe(eng::Describe<FPSController>& d);
    void start() override;
    void update() override;
    void fixed_update() override;

    // The view kicks up by val degrees and settles back.
    void Stun(float val) { stunY = val; }
    // The camera rolls by these Euler degrees and eases back.
    void CameraForceRotation(eng::Vec3 axis) { localCameraRotationOffset = axis; }
    // Switches the weapon camera.
    void HideGun(bool visible);
    void Holdbreath(float val) { breathHolderValtarget = val; }
    void Aim(eng::Vec2 direction) { mouseDirection = direction; }
    void Boost(float mult);
    void Jump(bool jump);
    void Move(eng::Vec3 directionVector);
    // An angle below -360 or above 360 comes back by one turn, then is clamped.
    static float ClampAngle(float angle, float min, float max);

    eng::Ref<CharacterMotor> motor;
    eng::Vec2 mouseDirection{0.0f};
    eng::Ref<eng::Camera> FPSCamera;
    eng::ObjectRef FPSmain;
    eng::ObjectRef GunView;
    float sensitivityXMult = 1.0f;
    float sensitivityYMult = 1.0f;
    float sensitivityX = 15.0f;
    float sensitivityY = 15.0f;
    float minimumX = -360.0f;
    float maximumX = 360.0f;
    float minimumY = -60.0f;
    float maximumY = 60.0f;
    float delayMouse = 3.0f;
    float noiseX = 0.1f;
    float noiseY = 0.1f;
    bool Noise = false;
    float rotationX = 0.0f;
    float rotationY = 0.0f;
    float rotationXtemp = 0.0f;
    float rotationYtemp = 0.0f;
    eng::Quat originalRotation{1, 0, 0, 0};
    float noisedeltaX = 0.0f;
    float noisedeltaY = 0.0f;
    float stunY = 0.0f;
    float breathHolderValtarget = 1.0f;
    float breathHolderVal = 1.0f;
    eng::Vec3 direction{0.0f};
    eng::Vec3 rotationDif{0.0f};
    eng::Vec3 positionDif{0.0f};
    eng::Vec3 lastRotation{0.0f};
    eng::Vec3 localCameraPositionTemp{0.0f};
    eng::Quat localCameraRotationTemp{1, 0, 0, 0};
    eng::Vec3 localCameraRotationOffset{0.0f};

private:
    void advance_sway();
    void aim_and_follow();
    void turn_aimed_object();
    void track_camera_turn();
    void bob_camera();
    void warn_once(bool& warned, const char* what);

    bool warned_no_camera_ = false;
    bool warned_no_motor_ = false;
};
