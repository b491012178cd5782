// Figure: an articulated stand-in model drawn from primitives — a soldier, a
// vehicle, a helicopter — posed by name (idle, walk, run, crouch, aim, fire,
// hit, fall). The animation layer sets the pose from the animator's state;
// the renderer builds the parts. A soldier is a skeleton of ten bones: posed
// from its pose name, bent by the animator's IK goals and look-at, or, once it
// falls as a ragdoll, read from the bodies its bones have become.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace eng {

template <class T>
class Describe;
class Animator;

enum class FigureBone : std::uint8_t {
    torso,  // from the hips up
    head,   // from the neck up
    upper_arm_left,
    lower_arm_left,
    upper_arm_right,
    lower_arm_right,
    upper_leg_left,
    lower_leg_left,
    upper_leg_right,
    lower_leg_right,
};
inline constexpr int figure_bone_count = 10;

// How a bone is built, for a soldier 1.8 m tall standing at rest. A bone's frame sits
// at the joint it hangs from; limbs run down its -Y, torso and head up its +Y.
struct BoneShape {
    enum class Kind : std::uint8_t { box, sphere, capsule };
    FigureBone bone;
    FigureBone parent;  // the torso names itself
    Vec3 joint;         // the joint's rest position, in the figure's frame
    Kind kind;
    Vec3 center;  // the shape's centre in the bone's frame
    Vec3 size;    // box: full size; sphere: diameter; capsule: x thickness, y length
    float mass_share;  // of the whole figure
};
const std::array<BoneShape, figure_bone_count>& soldier_bones();
inline const BoneShape& bone_shape(FigureBone b) { return soldier_bones()[static_cast<int>(b)]; }

struct BonePose {
    Vec3 position{0.0f};  // of the bone's joint, in the figure's object frame
    Quat rotation{1, 0, 0, 0};
};
struct SoldierPose {
    std::array<BonePose, figure_bone_count> bones{};
    std::array<Quat, 2> feet{quat_identity, quat_identity};  // boots, left and right
    Vec3 gaze{0.0f, 0.0f, 1.0f};  // where the eyes look, in the head's frame (+Z ahead)
    // The rifle's grip (where the right hand holds it): +Z runs to the muzzle, +Y up. The fallen have dropped
    // it beside them; a ragdoll, which may lie anywhere, is drawn without it.
    BonePose rifle{};
    bool holds_rifle = false;  // is there a rifle to draw
    float muzzle_flash = 0.0f;  // 1 the instant a shot leaves, fading to 0 before the next
    const BonePose& operator[](FigureBone b) const { return bones[static_cast<int>(b)]; }
    BonePose& operator[](FigureBone b) { return bones[static_cast<int>(b)]; }
};

class Figure : public Component {
public:
    static void describe(Describe<Figure>& d);

    // Has its bones become ragdoll bodies? (Then they, not the pose name, place it.)
    bool ragdolled() const { return static_cast<bool>(ragdoll[0].id()); }

    std::string kind = "soldier";  // soldier, vehicle (an armoured car), car, truck, helicopter, boat
    std::string pose = "idle";     // idle, walk, run, crouch, aim, fire, hit, fall, dead; parked (rotors still)
    Color color{0.33f, 0.38f, 0.27f, 1.0f};   // uniform or body
    Color accent{0.25f, 0.22f, 0.18f, 1.0f};  // boots, helmet, tyres, rotor
    float height = 1.8f;                      // soldier height or vehicle length scale
    float phase = 0.0f;                       // metres walked, advanced by whoever poses it (the gait's clock)
    // The ragdoll body of each bone (by FigureBone), placed at the shape's centre.
    std::array<ObjectRef, figure_bone_count> ragdoll{};
};

// A soldier's bones in the figure's object frame: from the ragdoll bodies when it has
// them (a body gone leaves its bone at its rest place under its parent), else from
// its pose name at `time`, bent by the IK goals and look-at of `ik` when given.
void pose_soldier(const Figure& f, double time, const Animator* ik, SoldierPose& out);
// Where the rifle's butt, fore-grip and muzzle sit along it, from the grip (metres at 1.8 m tall).
inline constexpr float rifle_butt = -0.32f, rifle_fore_grip = 0.22f, rifle_muzzle = 0.62f;
// Metres walked in one gait cycle (two steps), walking and running.
inline constexpr float walk_stride = 1.5f, run_stride = 2.4f;
// A bone's shape centre from its pose, and back.
BonePose shape_center_of(const BonePose& bone, const BoneShape& shape, float scale);
BonePose bone_from_center(const BonePose& center, const BoneShape& shape, float scale);

}  // namespace eng
