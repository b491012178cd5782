// A kit soldier's inverse kinematics: plants each foot on the ground found
// under its pivot and turns the head toward a look target, by writing the IK
// goals and look-at of the soldier's animator (the renderer reads them). The
// foot rays are short, on the ground layer only, and not cast again while the
// soldier stands still or is off screen (the feet keep their last places).
#pragma once
#include "engine/math.h"
#include "engine/ref.h"

namespace eng {
template <class S>
class DescribeStruct;
class Animator;
class GameObject;
}  // namespace eng

namespace Korvane {

struct InverseKinematics {
    static void describe(eng::DescribeStruct<InverseKinematics>& d);

    // Keeps the animator, finds the foot bones ("LeftFoot", "RightFoot") under its object and builds the
    // ground mask: the layers above the "Player" layer.
    void Init(eng::Animator* animator, eng::GameObject* body);
    virtual void FootIK();
    virtual void HeadIK();
    virtual ~InverseKinematics() = default;

    void SetActive(bool on) { active = on; }
    void SetFootIKActive(bool on) { footIKActive = on; }
    void SetHeadIKActive(bool on) { headIKActive = on; }
    void UpdateTarget(eng::ObjectRef target) { lookTarget = target; }
    bool Active() const { return active; }
    bool FootIKActive() const { return footIKActive; }
    bool HeadIKActive() const { return headIKActive; }

    // Layers above `player_layer`; with no such layer, every raycast layer but the kit soldiers' bodies.
    static unsigned ground_mask_above(int player_layer);
    // What the feet stand on: the "Ground" layer within `above` (all of `above` without one).
    static unsigned foot_mask(unsigned above, int ground_layer);
    // How far below its pivot a foot looks for the ground.
    static constexpr float foot_ray_length = 1.5f;
    // A pivot that moved less than this since its last ray keeps that ray's ground.
    static constexpr float foot_moved_tolerance = 0.01f;

    eng::ObjectRef leftFootPivot;
    eng::ObjectRef rightFootPivot;
    float offsetY = 0.05f;
    eng::ObjectRef lookTarget;
    float upperBodyIKWeight = 0.3f;
    float bodyIKWeight = 0.3f;
    float headIKWeight = 1.0f;
    float eyesIKWeight = 1.0f;
    float clampWeight = 0.5f;
    bool active = true;
    bool footIKActive = true;
    bool headIKActive = true;
    eng::Ref<eng::Animator> animator;
    float leftFootWeight = 0.0f;
    float rightFootWeight = 0.0f;
    eng::ObjectRef leftFoot;
    eng::ObjectRef rightFoot;
    unsigned ignoreLayer = 0;
    unsigned footLayers = 0;

    // Rays cast by FootIK since Init (tests and benches).
    int foot_rays() const { return foot_rays_; }

private:
    // The ground last found under one pivot.
    struct FootGround {
        eng::Vec3 from{0.0f};
        eng::Vec3 point{0.0f};
        eng::Vec3 normal{0.0f, 1.0f, 0.0f};
        bool known = false;
        bool hit = false;
    };
    void place_foot(int goal, const eng::ObjectRef& pivot, const eng::ObjectRef& foot, float weight, FootGround& ground);
    bool off_screen() const;

    FootGround leftGround_, rightGround_;
    int foot_rays_ = 0;
};

}  // namespace Korvane
