// Spare camera rigs beside the first-person look: an orbit camera around the
// object tagged "player_cam_pos" turned by drags, a camera that keeps facing a
// target, and a pointer-driven pitch control for desktop testing.
#pragma once
#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
class RectTransform;
struct Touch;
}  // namespace eng

class OrbitCamera : public eng::Component {
public:
    static float sensitivity;

    static void describe(eng::Describe<OrbitCamera>& d);
    void start() override;
    void late_update() override;

    void zoom_pressed();
    void in_water() { cameraTargetHeight = 1.6f; }
    void default_condition() { cameraTargetHeight = 1.0f; }
    void under_tunnel() { cameraTargetHeight = 0.09f; }
    static float ClampAngle(float angle, float min, float max);

    eng::Ref<eng::RectTransform> tezxt_1, tezxt_2;
    eng::ObjectRef CameraTarget;
    float x = 0.0f, y = 0.0f;
    float mouseXSpeedMod = 0.6f, mouseYSpeedMod = 0.6f;
    float MinViewDistance = 1.0f, MaxViewDistance = 15.0f;
    int ZoomRate = 20;
    float distance = 3.0f;
    float desireDistance = 0.0f, correctedDistance = 0.0f, currentDistance = 0.0f;
    bool isCorrected = false;
    float cameraTargetHeight = 1.0f;
    bool zoom_pressed_or_not = true;

private:
    void read_input();
    bool in_excluded_area(const eng::Touch& t) const;
    void set_view(float fov);
};

class cam_follow : public eng::Component {
public:
    static void describe(eng::Describe<cam_follow>& d);
    void late_update() override;

    eng::ObjectRef target;
    float damping = 6.0f;
    bool smooth = true;
    float minDistance = 10.0f;
    float alpha = 1.0f;  // fades to 0 while the target is near (non-smooth mode); kept in color.a
    std::string property;
    eng::Color color = eng::colors::white;
};

class pointer_pitch_control : public eng::Component {
public:
    static void describe(eng::Describe<pointer_pitch_control>& d);
    void update() override;
    void dorecoil(float recoil);

    float sensitivityY = 6.0f;
    float minimumY = -70.0f, maximumY = 70.0f;
    float rotationY = 0.0f;
    float aimSens = 2.0f, normalSens = 6.0f;
    float speed = 1.0f;
    float smooth = 0.5f;
};
