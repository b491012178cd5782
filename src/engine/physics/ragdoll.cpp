/*
 * Replaces a soldier figure's standing colliders and Rigidbody with one jointed body per bone,
 * starting from the pose the figure has at that moment. Awake checks the figure and calls build,
 * which walks the bone table once and gives each bone an object, a collider, a Rigidbody and,
 * except for the torso, a joint to its parent's body. A parent must therefore come before its
 * children in the table. The figure and the component both keep references to the bones, and the
 * component destroys them along with itself.
 */
#include "engine/physics/ragdoll.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/describe.h"
#include "engine/figure.h"
#include "engine/layers.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/world.h"

namespace eng {
namespace {

using B = FigureBone;

// Colliders a little inside the drawn shapes, so neighbours do not start out touching.
constexpr float collider_share = 0.9f;

struct JointSpec {
    bool hinge;
    Vec3 axis;  // in the bone's frame
    float a, b;  // cone: swing, twist; hinge: lower, upper (degrees, from the rest pose)
};

// How each bone hangs from its parent; the torso hangs from nothing.
JointSpec joint_spec(FigureBone bone) {
    switch (bone) {
        // The cone's axis points up for the head and down for the limbs, each in the bone's own
        // frame.
        case B::head: return {false, {0, 1, 0}, 35, 40};
        case B::upper_arm_left:
        case B::upper_arm_right: return {false, {0, -1, 0}, 80, 45};
        case B::lower_arm_left:
        // The signs of elbow and knee mirror each other: the elbow folds to -140 and the knee to
        // 140, and each may pass straight by 3 degrees.
        case B::lower_arm_right: return {true, {1, 0, 0}, -140, 3};  // the forearm folds forward
        case B::upper_leg_left:
        case B::upper_leg_right: return {false, {0, -1, 0}, 50, 20};
        case B::lower_leg_left:
        case B::lower_leg_right: return {true, {1, 0, 0}, -3, 140};  // the shin folds back
        case B::torso: break;
    }
    // Reached for the torso, for which build never asks, as it adds no joint there.
    return {};
}

const char* bone_name(FigureBone bone) {
    // Indexed by the value of FigureBone, so the names must stay in the order of that enum.
    static const char* names[figure_bone_count] = {"torso",          "head",           "upper_arm_left",
                                                   "lower_arm_left", "upper_arm_right", "lower_arm_right",
                                                   "upper_leg_left", "lower_leg_left", "upper_leg_right",
                                                   "lower_leg_right"};
    return names[static_cast<int>(bone)];
}

void add_collider(GameObject& o, const BoneShape& shape, float s) {
    const Vec3 size = shape.size * (s * collider_share);
    switch (shape.kind) {
        case BoneShape::Kind::box: o.add_component<BoxCollider>().size = size; break;
        case BoneShape::Kind::sphere: o.add_component<SphereCollider>().radius = size.x / 2; break;
        case BoneShape::Kind::capsule: {
            auto& c = o.add_component<CapsuleCollider>();
            c.radius = size.x / 2;
            // Only the thickness shrinks; the length stays full. At scale 1, a limb 0.1 wide and
            // 0.4 long gets radius 0.045 and height 0.4.
            c.height = shape.size.y * s;
            break;
        }
    }
}

// The bend about X of a bone against its parent, in degrees (how far a knee or elbow already is).
float bend_about_x(const BonePose& parent, const BonePose& child) {
    const Quat rel = glm::normalize(inverse(parent.rotation) * child.rotation);
    // Twice the angle between w and x is the turn about X: for 90 degrees both are 0.707, atan2
    // gives 45, and doubling restores 90.
    return glm::degrees(2.0f * std::atan2(rel.x, rel.w));
}

void add_joint(GameObject& o, Rigidbody& parent, FigureBone bone, const BoneShape& shape, float s, float bent) {
    const JointSpec spec = joint_spec(bone);
    Joint* j = nullptr;
    if (spec.hinge) {
        auto& h = o.add_component<HingeJoint>();
        // The limits count from the pose at building time, so the existing bend is subtracted: a
        // knee bent by 60 gets -63 to 80 instead of -3 to 140. Clamping to 0 keeps the starting
        // pose within the limits: an elbow at 10 would otherwise get an upper limit of -7 and be
        // pushed at once.
        h.lower_limit = std::min(spec.a - bent, 0.0f);
        h.upper_limit = std::max(spec.b - bent, 0.0f);
        j = &h;
    } else {
        auto& c = o.add_component<ConeTwistJoint>();
        c.swing_limit = spec.a;
        c.twist_limit = spec.b;
        j = &c;
    }
    j->axis = spec.axis;
    j->anchor = -shape.center * s;  // the body sits at the shape's centre; the joint at the bone's root
    j->connected_body = Ref<Rigidbody>(&parent);
}

}  // namespace

void Ragdoll::describe(Describe<Ragdoll>& d) {
    d.field("mass", &Ragdoll::mass);
    d.field("drag", &Ragdoll::drag);
    d.field("angular_drag", &Ragdoll::angular_drag);
    d.field("initial_velocity", &Ragdoll::initial_velocity);
    d.field("layer", &Ragdoll::layer);
}

void Ragdoll::awake() {
    Figure* f = get_component<Figure>();
    // built_ stays false on this path, which is how make_ragdoll learns of the failure.
    if (!f || f->kind != "soldier") {
        log_warning("Ragdoll on " + game_object().name() + " needs a soldier Figure on its object; it stays as it is");
        return;
    }
    // A figure that already has its bodies is not built again; bones_ then stays empty, so this
    // component destroys none of them.
    if (!f->ragdolled()) build(*f);
    built_ = true;
}

void Ragdoll::build(Figure& f) {
    GameObject& owner = game_object();
    World& w = owner.world();
    SoldierPose pose;
    pose_soldier(f, w.time().time, get_component<Animator>(), pose);
    // The standing figure's own colliders give way to the bones.
    std::vector<Collider*> standing;
    owner.get_components_in_children(standing, true);
    // Switched off before the bones are made, or the new bodies would start inside the old
    // colliders.
    for (Collider* c : standing) c->set_enabled(false);
    if (Rigidbody* own = get_component<Rigidbody>()) own->set_enabled(false);

    int body_layer = layer >= 0 ? layer : layer_from_name("Ragdoll");
    if (body_layer < 0) body_layer = owner.layer();
    // The bone table is measured for a figure 1.8 high, so one of 0.9 gets a scale of 0.5.
    const float s = f.height / 1.8f;
    const Transform& t = transform();
    std::vector<Rigidbody*> bodies(figure_bone_count, nullptr);
    for (int i = 0; i < figure_bone_count; ++i) {
        const BoneShape& shape = soldier_bones()[i];
        const BonePose center = shape_center_of(pose.bones[i], shape, s);
        GameObject& bone = w.create_object(owner.name() + " " + bone_name(shape.bone));
        bone.set_layer(body_layer);
        // The pose is relative to the figure's object, while the bones are top-level objects, so
        // position and rotation are both taken to world space.
        bone.transform().set_position_and_rotation(t.transform_point(center.position),
                                                   glm::normalize(t.rotation() * center.rotation));
        add_collider(bone, shape, s);
        auto& rb = bone.add_component<Rigidbody>();
        // The bodies add up to mass only if the shares in the table add up to 1.
        rb.mass = mass * shape.mass_share;
        rb.drag = drag;
        rb.angular_drag = angular_drag;
        // Limbs lying on the ground keep trembling a little against their joints; that is settled.
        rb.sleep_velocity = 1.6f;
        rb.sleep_angular_velocity = 2.5f;
        // set_velocity flushes pending physics changes, so the collider, layer, pose and mass are
        // set before it.
        rb.set_velocity(t.transform_direction(initial_velocity));
        bodies[i] = &rb;
        if (shape.bone != B::torso) {
            // bodies is filled by table row but read by FigureBone value, so each row must stand
            // at its bone's value and after its parent's; otherwise this would dereference null.
            const int parent = static_cast<int>(shape.parent);
            add_joint(bone, *bodies[parent], shape.bone, shape, s, bend_about_x(pose.bones[parent], pose.bones[i]));
        }
        f.ragdoll[i] = bones_[i] = bone.ref();
    }
}

void Ragdoll::on_destroy() {
    for (ObjectRef& bone : bones_) {
        // A bone may have been destroyed on its own already, in which case its reference gives
        // null.
        if (GameObject* o = bone.get()) o->world().destroy(*o);
        bone = {};
    }
}

Ragdoll* make_ragdoll(GameObject& object) {
    const Figure* f = object.get_component<Figure>();
    if (!f || f->kind != "soldier") return nullptr;
    // An existing Ragdoll that failed to build is not tried again; the caller gets nullptr.
    if (Ragdoll* r = object.get_component<Ragdoll>()) return r->built() ? r : nullptr;
    Ragdoll& r = object.add_component<Ragdoll>();
    // Relies on add_component running awake before it returns.
    return r.built() ? &r : nullptr;
}

}  // namespace eng

MM_COMPONENT_NAMED(eng::Ragdoll, "Ragdoll")
