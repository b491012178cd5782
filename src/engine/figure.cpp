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

// How the rifle is held: in the right hand at the side, across the chest, at the shoulder.
enum class Hold : std::uint8_t { low_ready, carry, port, shoulder };

// What a pose name asks of the limbs.
struct PoseParams {
    float stride = 0;  // gait: the thighs' swing either way, degrees (0 stands)
    float knee = 0;    // gait: the knee's bend as the leg comes through, degrees
    float cycle = 0;   // gait: where in the cycle, radians (the left leg is back at pi/2)
    float lean = 0, twist = 0, crouch = 0, fall = 0;
    float breath = 0;  // idle: the chest's rise, metres
    float kick = 0;    // fire: the recoil, 1 as the shot leaves
    float flash = 0;
    bool flinch = false;
    Hold hold = Hold::low_ready;
};

// Shots a second while a figure holds the fire pose: the kick and flash repeat at this rate.
constexpr double fire_rate = 2.5;

PoseParams params_of(const Figure& f, double time) {
    PoseParams p;
    const std::string& pose = f.pose;
    // The gait runs on the metres walked; a figure nobody moves walks on the clock at a walker's pace.
    auto gait = [&](float stride_length, float speed) {
        const double walked = f.phase != 0.0f ? f.phase : time * speed;
        p.cycle = static_cast<float>(std::fmod(walked / stride_length, 1.0) * 2.0 * 3.14159265358979);
    };
    if (pose == "walk") gait(walk_stride, 1.4f), p.stride = 26.0f, p.knee = 45.0f, p.hold = Hold::carry;
    if (pose == "run") gait(run_stride, 4.0f), p.stride = 42.0f, p.knee = 95.0f, p.lean = 14.0f, p.hold = Hold::port;
    if (pose == "crouch") p.crouch = 0.45f, p.hold = Hold::shoulder, p.twist = 35.0f;
    if (pose == "aim" || pose == "fire") p.hold = Hold::shoulder, p.twist = 35.0f;
    if (pose == "fire") {
        const double since_shot = std::fmod(time * fire_rate, 1.0) / fire_rate;
        p.kick = static_cast<float>(std::exp(-since_shot * 25.0));
        p.flash = since_shot < 0.05 ? 1.0f - static_cast<float>(since_shot / 0.05) : 0.0f;
    }
    if (pose == "hit") p.lean = -18.0f, p.twist = -20.0f, p.crouch = 0.06f, p.flinch = true, p.hold = Hold::carry;
    if (pose == "fall" || pose == "dead") p.fall = 90.0f;
    if (pose == "idle") p.breath = 0.008f * static_cast<float>(std::sin(time * 1.7));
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

// How far below the hip a leg at these angles (degrees from hanging, back positive) puts the ankle.
float ankle_drop(float thigh, float knee) {
    return thigh_length * std::cos(glm::radians(thigh)) + shin_length * std::cos(glm::radians(thigh + knee));
}

// Legs walking, running or standing: each thigh swings about the hip, the knee bends as the leg comes
// through, and the hip rides as high as the lower foot lets it, so one boot is always on the ground.
void pose_legs(const PoseParams& p, SoldierPose& out) {
    struct Leg {
        FigureBone upper, lower;
        float offset;  // the right leg runs half a cycle behind the left
    };
    float drop = 0.0f, thighs[2], knees[2];
    int i = 0;
    for (const Leg& leg : {Leg{B::upper_leg_left, B::lower_leg_left, 0.0f}, Leg{B::upper_leg_right, B::lower_leg_right, 3.14159265f}}) {
        const float c = p.cycle + leg.offset;
        thighs[i] = p.stride * std::sin(c);
        knees[i] = p.knee * std::max(0.0f, -std::cos(c)) + (p.stride > 0 ? 6.0f : 0.0f);
        drop = std::max(drop, ankle_drop(thighs[i], knees[i]));
        ++i;
    }
    out[B::torso].position.y = std::min(0.95f, 0.05f + drop) - p.crouch;
    i = 0;
    for (const Leg& leg : {Leg{B::upper_leg_left, B::lower_leg_left, 0.0f}, Leg{B::upper_leg_right, B::lower_leg_right, 0.0f}}) {
        BonePose& u = out[leg.upper];
        u = {bone_shape(leg.upper).joint - Vec3(0, 0.95f - out[B::torso].position.y, 0), euler({thighs[i], 0, 0})};
        out[leg.lower] = {u.position + u.rotation * Vec3(0, -thigh_length, 0), u.rotation * euler({knees[i], 0, 0})};
        // The boot rolls with the shin at push-off, flat as it lands.
        out.feet[i] = euler({std::max(0.0f, thighs[i] + knees[i]) * 0.5f, 0, 0});
        ++i;
    }
}

// Kneeling on the right knee, the left foot planted ahead.
void kneel(SoldierPose& out) {
    reach(out[B::upper_leg_left], out[B::lower_leg_left], thigh_length, shin_length, {-0.14f, 0.05f, 0.42f}, {0, 0.6f, 1});
    reach(out[B::upper_leg_right], out[B::lower_leg_right], thigh_length, shin_length, {0.14f, 0.09f, -0.4f}, {0, -1, 0.5f});
    out.feet[1] = euler({60, 0, 0});
}

// Where the grip sits in the skeleton's frame, and how the rifle points, for each way of holding it.
BonePose rifle_of(const PoseParams& p, const SoldierPose& out) {
    const BonePose& torso = out[B::torso];
    const float sway = std::sin(p.cycle);
    switch (p.hold) {
        case Hold::shoulder: {  // the butt in the shoulder, the cheek on the stock; the kick drives it back and up
            const Quat level = euler({p.lean * 0.3f - 7.0f * p.kick, 0, 0});
            const Vec3 butt = torso.position + Vec3(0.16f, 0.52f, 0.05f - 0.06f * p.kick);
            return {butt - level * Vec3(0, 0, rifle_butt), level};
        }
        case Hold::port: {  // across the chest, muzzle up by the left shoulder, bobbing with the stride
            const Quat across = torso.rotation * euler({-45.0f, -40.0f + 6.0f * sway, 0});
            return {torso.position + torso.rotation * Vec3(0.12f + 0.03f * sway, 0.22f, 0.26f), across};
        }
        case Hold::low_ready: {  // both hands, the muzzle down ahead of the feet
            const Quat down = torso.rotation * euler({25.0f, -20.0f, 0});
            return {torso.position + torso.rotation * Vec3(0.09f, 0.36f, 0.22f), down};
        }
        case Hold::carry: {  // in the right hand, swinging with the arm (the arm is posed first)
            const BonePose& fore = out[B::lower_arm_right];
            const Vec3 hand = fore.position + fore.rotation * Vec3(0, -upper_arm_length - 0.04f, 0);
            return {hand, fore.rotation * euler({15.0f, 0, 0})};
        }
    }
    return {};
}

// An arm swinging free from its shoulder, opposite to its leg.
void swing_arm(SoldierPose& out, FigureBone upper, FigureBone lower, float pitch, float roll, float elbow) {
    BonePose& u = out[upper];
    const BonePose& torso = out[B::torso];
    u.rotation = torso.rotation * euler({pitch, 0, roll});
    out[lower] = {u.position + u.rotation * Vec3(0, -upper_arm_length, 0), u.rotation * euler({-elbow, 0, 0})};
}

// Both arms: the left swings or reaches for the fore-grip; the right carries the rifle or holds its grip.
void pose_arms(const PoseParams& p, SoldierPose& out) {
    const BonePose& torso = out[B::torso];
    for (FigureBone b : {B::upper_arm_left, B::upper_arm_right})
        out[b].position = torso.position + torso.rotation * (bone_shape(b).joint - Vec3(0, 0.95f, 0));
    const float left_leg = p.stride * std::sin(p.cycle);
    if (p.hold == Hold::carry) {
        swing_arm(out, B::upper_arm_right, B::lower_arm_right, left_leg * 0.5f, 4.0f, 30.0f);
        if (p.flinch) swing_arm(out, B::upper_arm_left, B::lower_arm_left, -70.0f, -45.0f, 50.0f);  // thrown up
        else swing_arm(out, B::upper_arm_left, B::lower_arm_left, -left_leg * 1.2f, -6.0f, 15.0f + std::abs(left_leg) * 0.5f);
    }
    out.rifle = rifle_of(p, out);
    out.holds_rifle = true;
    if (p.hold == Hold::carry) return;
    const Vec3 grip = out.rifle.position + out.rifle.rotation * Vec3(0, -0.04f, 0);
    const Vec3 fore = out.rifle.position + out.rifle.rotation * Vec3(0, -0.03f, rifle_fore_grip);
    const Quat t = torso.rotation;
    reach(out[B::upper_arm_right], out[B::lower_arm_right], upper_arm_length, upper_arm_length, grip, t * Vec3(0.8f, -1, -0.3f));
    reach(out[B::upper_arm_left], out[B::lower_arm_left], upper_arm_length, upper_arm_length, fore, t * Vec3(-0.5f, -1, 0));
}

// The bones from the pose name, in the skeleton's own frame (1.8 m, standing at the origin).
void pose_by_name(const PoseParams& p, SoldierPose& out) {
    BonePose& torso = out[B::torso];
    torso = {{0, 0.95f, 0}, euler({p.lean - 3.0f * p.kick, p.twist, 0})};
    pose_legs(p, out);
    if (p.crouch > 0.2f) kneel(out);
    else if (p.crouch > 0.0f)  // knees bent, the boots where they stood
        for (auto [upper, lower] : {std::pair{B::upper_leg_left, B::lower_leg_left}, std::pair{B::upper_leg_right, B::lower_leg_right}})
            reach(out[upper], out[lower], thigh_length, shin_length, bone_shape(upper).joint * Vec3(1, 0, 1) + Vec3(0, 0.05f, 0.02f), {0, 0, 1});
    torso.position.y += p.breath;
    // The head faces ahead whatever the chest does; at the shoulder it bends to the stock.
    const Vec3 neck = torso.position + torso.rotation * (bone_shape(B::head).joint - Vec3(0, 0.95f, 0));
    const float nod = p.hold == Hold::shoulder ? 10.0f : p.flinch ? -25.0f : -p.lean * 0.5f;
    out[B::head] = {neck, torso.rotation * euler({nod, -p.twist, p.hold == Hold::shoulder ? -10.0f : 0.0f})};
    pose_arms(p, out);
    out.muzzle_flash = p.flash;
}

// Lying where it fell: arms flung out, one knee drawn up.
void sprawl(SoldierPose& out) {
    const BonePose& torso = out[B::torso];
    for (auto [upper, lower, roll] : {std::tuple{B::upper_arm_left, B::lower_arm_left, -75.0f},
                                      std::tuple{B::upper_arm_right, B::lower_arm_right, 60.0f}}) {
        BonePose& u = out[upper];
        u = {torso.position + torso.rotation * (bone_shape(upper).joint - Vec3(0, 0.95f, 0)), torso.rotation * euler({-20, 0, roll})};
        out[lower] = {u.position + u.rotation * Vec3(0, -upper_arm_length, 0), u.rotation * euler({-25, 0, 0})};
    }
    BonePose& thigh = out[B::upper_leg_right];
    thigh.rotation = euler({-35, 0, -8});
    out[B::lower_leg_right] = {thigh.position + thigh.rotation * Vec3(0, -thigh_length, 0), thigh.rotation * euler({60, 0, 0})};
    out.muzzle_flash = 0.0f;
}

// Skeleton frame to the figure's object frame: its height, and lying down when fallen.
void place_root(const Figure& f, const PoseParams& p, SoldierPose& out) {
    const float s = f.height / 1.8f;
    Vec3 offset(0.0f);
    Quat turn = quat_identity;
    if (p.fall > 0.0f) offset = {0, 0.15f * s, 0}, turn = euler({-p.fall, 0, 0});
    for (BonePose& b : out.bones) b = {offset + turn * (b.position * s), glm::normalize(turn * b.rotation)};
    for (Quat& q : out.feet) q = turn * q;
    out.rifle = {offset + turn * (out.rifle.position * s), glm::normalize(turn * out.rifle.rotation)};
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
    const Quat head_offset = inverse(base) * head.rotation;  // a nod or a bend to the stock stays
    head.rotation = glm::normalize(base * yaw_pitch(full * head_share) * head_offset);
    // The arms go with the chest.
    const Quat chest = torso.rotation * inverse(base);
    for (FigureBone arm : {B::upper_arm_left, B::lower_arm_left, B::upper_arm_right, B::lower_arm_right}) {
        BonePose& b = out[arm];
        b.position = torso.position + chest * (b.position - torso.position);
        b.rotation = glm::normalize(chest * b.rotation);
    }
    out.rifle = {torso.position + chest * (out.rifle.position - torso.position), glm::normalize(chest * out.rifle.rotation)};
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
    out.holds_rifle = false;  // dropped as it fell
    out.muzzle_flash = 0.0f;
}

}  // namespace

void pose_soldier(const Figure& f, double time, const Animator* ik, SoldierPose& out) {
    if (f.ragdolled()) {
        pose_from_ragdoll(f, out);
        return;
    }
    const PoseParams p = params_of(f, time);
    pose_by_name(p, out);
    if (p.fall > 0.0f) sprawl(out);
    place_root(f, p, out);
    if (p.fall > 0.0f) {  // the rifle lies where it fell, on its side beside the right hand
        const float s = f.height / 1.8f;
        out.rifle = {Vec3(0.75f, 0.04f, -0.75f) * s, euler({0, 150, 90})};
        out.holds_rifle = true;
    }
    out.gaze = {0, 0, 1};
    if (!ik || p.fall > 0.0f || !ik->is_active_and_enabled()) return;
    plant_feet(f, *ik, out);
    look_at(f, *ik, out);
}

}  // namespace eng

MM_COMPONENT_NAMED(eng::Figure, "Figure")
