#include "engine/figure.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animator.h"
#include "engine/describe.h"
#include "engine/world.h"

namespace eng {

void Figure::describe(Describe<Figure>& d) {
    d.field("kind", &Figure::kind);
    d.field("pose", &Figure::pose);
    d.field("color", &Figure::color);
    d.field("accent", &Figure::accent);
    d.field("height", &Figure::height);
    d.field("phase", &Figure::phase);
}

const std::array<BoneShape, figure_bone_count>& soldier_bones() {
    using B = FigureBone;
    using K = BoneShape::Kind;
    static const std::array<BoneShape, figure_bone_count> bones{{
        {B::torso, B::torso, {0, 0.95f, 0}, K::box, {0, 0.32f, 0}, {0.42f, 0.6f, 0.24f}, 0.49f},
        {B::head, B::torso, {0, 1.57f, 0}, K::sphere, {0, 0.16f, 0}, Vec3(0.26f), 0.07f},
        {B::upper_arm_left, B::torso, {-0.27f, 1.53f, 0}, K::capsule, {0, -0.15f, 0}, {0.13f, 0.3f, 0.13f}, 0.03f},
        {B::lower_arm_left, B::upper_arm_left, {-0.27f, 1.23f, 0}, K::capsule, {0, -0.15f, 0}, {0.12f, 0.3f, 0.12f}, 0.02f},
        {B::upper_arm_right, B::torso, {0.27f, 1.53f, 0}, K::capsule, {0, -0.15f, 0}, {0.13f, 0.3f, 0.13f}, 0.03f},
        {B::lower_arm_right, B::upper_arm_right, {0.27f, 1.23f, 0}, K::capsule, {0, -0.15f, 0}, {0.12f, 0.3f, 0.12f}, 0.02f},
        {B::upper_leg_left, B::torso, {-0.12f, 0.95f, 0}, K::capsule, {0, -0.225f, 0}, {0.17f, 0.45f, 0.17f}, 0.11f},
        {B::lower_leg_left, B::upper_leg_left, {-0.12f, 0.5f, 0}, K::capsule, {0, -0.225f, 0}, {0.15f, 0.45f, 0.15f}, 0.06f},
        {B::upper_leg_right, B::torso, {0.12f, 0.95f, 0}, K::capsule, {0, -0.225f, 0}, {0.17f, 0.45f, 0.17f}, 0.11f},
        {B::lower_leg_right, B::upper_leg_right, {0.12f, 0.5f, 0}, K::capsule, {0, -0.225f, 0}, {0.15f, 0.45f, 0.15f}, 0.06f},
    }};
    return bones;
}

BonePose shape_center_of(const BonePose& bone, const BoneShape& shape, float scale) {
    return {bone.position + bone.rotation * (shape.center * scale), bone.rotation};
}

BonePose bone_from_center(const BonePose& center, const BoneShape& shape, float scale) {
    return {center.position - center.rotation * (shape.center * scale), center.rotation};
}

namespace {

using B = FigureBone;

constexpr float thigh_length = 0.45f, shin_length = 0.45f, upper_arm_length = 0.3f;

// What a pose name asks of the limbs.
struct PoseParams {
    float swing = 0, lean = 0, crouch = 0, aim = 0, fall = 0;
};

PoseParams params_of(const Figure& f, double time) {
    PoseParams p;
    const std::string& pose = f.pose;
    const float phase = f.phase != 0.0f ? f.phase : static_cast<float>(time);
    if (pose == "walk") p.swing = 28.0f * std::sin(phase * 6.0f);
    if (pose == "run") p.swing = 45.0f * std::sin(phase * 10.0f), p.lean = 12.0f;
    if (pose == "crouch") p.crouch = 0.45f, p.aim = 1.0f;
    if (pose == "aim" || pose == "fire") p.aim = 1.0f;
    if (pose == "hit") p.lean = -15.0f;
    if (pose == "fall" || pose == "dead") p.fall = 90.0f;
    return p;
}

// A bone frame whose -Y runs along `down` and whose +Z leans toward `ahead`.
Quat limb_rotation(Vec3 down, Vec3 ahead) {
    const Vec3 y = -normalized(down);
    Vec3 z = ahead - y * glm::dot(ahead, y);
    if (sq_magnitude(z) < 1e-8f) z = std::abs(y.z) < 0.9f ? Vec3(0, 0, 1) : Vec3(0, 1, 0), z -= y * glm::dot(z, y);
    z = normalized(z);
    return glm::normalize(glm::quat_cast(glm::mat3(glm::cross(y, z), y, z)));
}

// Bends a two-bone limb from its fixed root joint so that its end reaches `target`
// (as near as its length allows), the middle joint toward `bend`.
void reach(BonePose& upper, BonePose& lower, float l1, float l2, Vec3 target, Vec3 bend) {
    const Vec3 root = upper.position;
    Vec3 to = target - root;
    float d = magnitude(to);
    if (d < 1e-5f) return;
    const Vec3 dir = to / d;
    d = std::clamp(d, std::abs(l1 - l2) + 1e-4f, l1 + l2 - 1e-4f);
    const float cos_a = std::clamp((l1 * l1 + d * d - l2 * l2) / (2 * l1 * d), -1.0f, 1.0f);
    Vec3 side = bend - dir * glm::dot(bend, dir);
    side = sq_magnitude(side) > 1e-8f ? normalized(side) : Vec3(0, 0, 1);
    const Vec3 middle = root + dir * (l1 * cos_a) + side * (l1 * std::sqrt(1 - cos_a * cos_a));
    const Vec3 end = root + dir * d;
    upper.rotation = limb_rotation(middle - root, side);
    lower.position = middle;
    lower.rotation = limb_rotation(end - middle, side);
}

// The bones from the pose name, in the skeleton's own frame (1.8 m, standing at the origin).
void pose_by_name(const PoseParams& p, SoldierPose& out) {
    const float hip = 0.95f - p.crouch;
    BonePose& torso = out[B::torso];
    torso = {{0, hip, 0}, euler({p.lean, 0, 0})};
    auto on_torso = [&](FigureBone b) { return torso.position + torso.rotation * (bone_shape(b).joint - Vec3(0, 0.95f, 0)); };
    out[B::head] = {on_torso(B::head), torso.rotation};
    // Arms: down and swinging, or raised holding the rifle forward.
    const float arm_pitch = p.aim > 0 ? -80.0f : -p.swing;
    const float elbow = p.aim > 0 ? -10.0f : -std::abs(p.swing) * 0.4f;
    for (auto [upper, lower, roll] : {std::tuple{B::upper_arm_left, B::lower_arm_left, p.aim > 0 ? 10.0f : 0.0f},
                                      std::tuple{B::upper_arm_right, B::lower_arm_right, p.aim > 0 ? -25.0f : 0.0f}}) {
        BonePose& u = out[upper];
        u = {on_torso(upper), torso.rotation * euler({arm_pitch, 0, roll})};
        out[lower] = {u.position + u.rotation * Vec3(0, -upper_arm_length, 0), u.rotation * euler({elbow, 0, 0})};
    }
    // Legs: swinging from the hips, the knee bending as the leg comes forward.
    for (auto [upper, lower, sign] : {std::tuple{B::upper_leg_left, B::lower_leg_left, 1.0f},
                                      std::tuple{B::upper_leg_right, B::lower_leg_right, -1.0f}}) {
        const float thigh = sign * p.swing;
        BonePose& u = out[upper];
        u = {bone_shape(upper).joint - Vec3(0, p.crouch, 0), euler({thigh, 0, 0})};
        out[lower] = {u.position + u.rotation * Vec3(0, -thigh_length, 0), u.rotation * euler({std::max(0.0f, -thigh) * 0.6f, 0, 0})};
        if (p.crouch > 0) {  // kneel with the boots where they stood
            const Vec3 foot = bone_shape(upper).joint * Vec3(1, 0, 1) + Vec3(0, 0.05f, 0.12f);
            reach(u, out[lower], thigh_length, shin_length, foot, {0, 0, 1});
        }
    }
    out.feet = {quat_identity, quat_identity};
}

// Skeleton frame to the figure's object frame: its height, and lying down when fallen.
void place_root(const Figure& f, const PoseParams& p, SoldierPose& out) {
    const float s = f.height / 1.8f;
    Vec3 offset(0.0f);
    Quat turn = quat_identity;
    if (p.fall > 0.0f) offset = {0, 0.15f * s, 0}, turn = euler({-p.fall, 0, 0});
    for (BonePose& b : out.bones) b = {offset + turn * (b.position * s), glm::normalize(turn * b.rotation)};
    for (Quat& q : out.feet) q = turn * q;
}

Vec3 ankle_of(const SoldierPose& pose, FigureBone shin, float s) {
    const BonePose& b = pose[shin];
    return b.position + b.rotation * Vec3(0, -shin_length * s, 0);
}

void plant_feet(const Figure& f, const Animator& a, SoldierPose& out) {
    const float s = f.height / 1.8f;
    const Transform& t = f.transform();
    const Quat to_local = inverse(t.rotation());
    struct Leg {
        IkGoal goal;
        FigureBone upper, lower;
        int foot;
    };
    for (const Leg& leg : {Leg{IkGoal::left_foot, B::upper_leg_left, B::lower_leg_left, 0},
                           Leg{IkGoal::right_foot, B::upper_leg_right, B::lower_leg_right, 1}}) {
        const IkTarget& goal = a.ik_target(leg.goal);
        if (goal.position_weight > 0.0f) {
            const Vec3 ankle = ankle_of(out, leg.lower, s);
            const Vec3 target = glm::mix(ankle, t.inverse_transform_point(goal.position), goal.position_weight);
            const Vec3 knee_ahead = out[B::torso].rotation * Vec3(0, 0, 1);
            reach(out[leg.upper], out[leg.lower], thigh_length * s, shin_length * s, target, knee_ahead);
        }
        if (goal.rotation_weight > 0.0f)
            out.feet[leg.foot] = slerp(out.feet[leg.foot], glm::normalize(to_local * goal.rotation), goal.rotation_weight);
    }
}

// Yaw and pitch (degrees) that turn +Z of `frame` toward `dir`.
Vec2 turn_toward(Quat frame, Vec3 dir) {
    const Vec3 d = inverse(frame) * dir;
    const float yaw = glm::degrees(std::atan2(d.x, d.z));
    const float pitch = glm::degrees(std::atan2(-d.y, std::sqrt(d.x * d.x + d.z * d.z)));
    return {yaw, pitch};
}

Quat yaw_pitch(Vec2 yp) { return euler({yp.y, yp.x, 0}); }

// Turns torso, head and eyes toward the look-at position, each by its share.
void look_at(const Figure& f, const Animator& a, SoldierPose& out) {
    const float w = a.look_at_weight();
    if (!(w > 0.0f)) return;
    const LookAtWeights& lw = a.look_at_weights();
    const float s = f.height / 1.8f;
    BonePose& torso = out[B::torso];
    BonePose& head = out[B::head];
    const Vec3 eye = head.position + head.rotation * (bone_shape(B::head).center * s);
    const Vec3 dir = f.transform().inverse_transform_point(a.look_at_position()) - eye;
    if (sq_magnitude(dir) < 1e-8f) return;
    const float limit = 180.0f * (1.0f - std::clamp(lw.clamp, 0.0f, 1.0f));
    Vec2 full = turn_toward(torso.rotation, dir);
    full = glm::clamp(full, Vec2(-limit), Vec2(limit)) * w;
    const float body_share = std::clamp(lw.body + lw.upper_body, 0.0f, 1.0f);
    const float head_share = body_share + std::clamp(lw.head, 0.0f, 1.0f) * (1.0f - body_share);
    const Quat base = torso.rotation;
    torso.rotation = glm::normalize(base * yaw_pitch(full * body_share));
    const Vec3 neck_offset = inverse(base) * (head.position - torso.position);
    head.position = torso.position + torso.rotation * neck_offset;
    head.rotation = glm::normalize(base * yaw_pitch(full * head_share));
    // The arms go with the chest.
    const Quat chest = torso.rotation * inverse(base);
    for (FigureBone arm : {B::upper_arm_left, B::lower_arm_left, B::upper_arm_right, B::lower_arm_right}) {
        BonePose& b = out[arm];
        b.position = torso.position + chest * (b.position - torso.position);
        b.rotation = glm::normalize(chest * b.rotation);
    }
    const Vec2 eyes = (full - full * head_share) * std::clamp(lw.eyes, 0.0f, 1.0f);
    out.gaze = forward(yaw_pitch(eyes));
}

void pose_from_ragdoll(const Figure& f, SoldierPose& out) {
    const Transform& t = f.transform();
    const Quat to_local = inverse(t.rotation());
    const float s = f.height / 1.8f;
    for (int i = 0; i < figure_bone_count; ++i) {
        const BoneShape& shape = soldier_bones()[i];
        const GameObject* body = f.ragdoll[i].get();
        if (!body) {  // keep it at rest under its parent (drawn before it: parents come first)
            const BonePose& parent = out.bones[static_cast<int>(shape.parent)];
            const Vec3 rest = (shape.joint - bone_shape(shape.parent).joint) * s;
            out.bones[i] = i == 0 ? BonePose{} : BonePose{parent.position + parent.rotation * rest, parent.rotation};
            continue;
        }
        const BonePose center{t.inverse_transform_point(body->transform().position()),
                              glm::normalize(to_local * body->transform().rotation())};
        out.bones[i] = bone_from_center(center, shape, s);
    }
    out.feet = {out[B::lower_leg_left].rotation, out[B::lower_leg_right].rotation};
    out.gaze = {0, 0, 1};
}

}  // namespace

void pose_soldier(const Figure& f, double time, const Animator* ik, SoldierPose& out) {
    if (f.ragdolled()) {
        pose_from_ragdoll(f, out);
        return;
    }
    const PoseParams p = params_of(f, time);
    pose_by_name(p, out);
    place_root(f, p, out);
    out.gaze = {0, 0, 1};
    if (!ik || p.fall > 0.0f || !ik->is_active_and_enabled()) return;
    plant_feet(f, *ik, out);
    look_at(f, *ik, out);
}

}  // namespace eng

MM_COMPONENT_NAMED(eng::Figure, "Figure")
