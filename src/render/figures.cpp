#include "render/figures.h"

#include <cmath>

#include <tuple>

#include "engine/anim/animator.h"
#include "engine/figure.h"

namespace render {
namespace {

eng::Mat4 part(eng::Vec3 pos, eng::Vec3 euler_deg, eng::Vec3 size) { return eng::trs(pos, eng::euler(euler_deg), size); }

eng::Mat4 at_bone(const eng::BonePose& b) { return eng::trs(b.position, b.rotation, eng::Vec3(1.0f)); }

// A capsule limb along its bone's -Y (the capsule mesh is two units tall).
eng::Mat4 limb(const eng::BonePose& b, const eng::BoneShape& shape, float s) {
    const eng::Vec3 size = shape.size * s;
    return at_bone(b) * eng::trs(shape.center * s, eng::quat_identity, {size.x, size.y / 2, size.z});
}

void soldier(const eng::Figure& f, double time, std::vector<FigurePart>& out) {
    using B = eng::FigureBone;
    const float s = f.height / 1.8f;
    eng::SoldierPose pose;
    eng::pose_soldier(f, time, f.get_component<eng::Animator>(), pose);
    auto add = [&](const char* mesh, const eng::Mat4& m, eng::Color c) { out.push_back({mesh, m, c}); };
    auto on = [&](B bone, eng::Vec3 pos, eng::Vec3 size) {
        return at_bone(pose[bone]) * part(pos * s, {0, 0, 0}, size * s);
    };
    // Legs and boots.
    for (auto [upper, lower, foot] : {std::tuple{B::upper_leg_left, B::lower_leg_left, 0},
                                      std::tuple{B::upper_leg_right, B::lower_leg_right, 1}}) {
        add("capsule", limb(pose[upper], eng::bone_shape(upper), s), f.color);
        add("capsule", limb(pose[lower], eng::bone_shape(lower), s), f.color);
        const eng::BonePose& shin = pose[lower];
        const eng::Vec3 ankle = shin.position + shin.rotation * eng::Vec3(0, -0.45f * s, 0);
        const eng::Quat boot = pose.feet[foot];
        add("box", eng::trs(ankle + boot * eng::Vec3(0, 0, 0.06f * s), boot, eng::Vec3(0.14f, 0.1f, 0.28f) * s), f.accent);
    }
    // Torso, vest, head, helmet and eyes.
    add("box", on(B::torso, {0, 0.32f, 0}, {0.42f, 0.6f, 0.24f}), f.color);
    add("box", on(B::torso, {0, 0.36f, 0.02f}, {0.44f, 0.36f, 0.28f}), f.accent);
    add("sphere", on(B::head, {0, 0.16f, 0}, {0.24f, 0.26f, 0.24f}), {0.78f, 0.62f, 0.5f, 1});
    add("sphere", on(B::head, {0, 0.22f, 0}, {0.27f, 0.17f, 0.28f}), f.accent);
    for (float x : {-0.05f, 0.05f})
        add("sphere", on(B::head, eng::Vec3(x, 0.17f, 0.105f) + pose.gaze * 0.012f, eng::Vec3(0.035f)),
            {0.1f, 0.08f, 0.06f, 1});
    // Arms.
    for (B arm : {B::upper_arm_left, B::lower_arm_left, B::upper_arm_right, B::lower_arm_right})
        add("capsule", limb(pose[arm], eng::bone_shape(arm), s), f.color);
    if (f.ragdolled()) return;  // the rifle was dropped
    // Rifle: held forward when aiming, else slung.
    const bool aim = f.pose == "aim" || f.pose == "fire" || f.pose == "crouch";
    eng::Vec3 rifle_at = aim ? eng::Vec3(0.1f, 0.58f, 0.45f) : eng::Vec3(0.3f, 0.3f, 0.15f);
    eng::Vec3 rifle_rot = aim ? eng::Vec3(0, 0, 0) : eng::Vec3(-60, 0, 0);
    const eng::Mat4 torso = at_bone(pose[B::torso]);
    add("box", torso * part(rifle_at * s, rifle_rot, eng::Vec3(0.06f, 0.09f, 0.8f) * s), {0.12f, 0.12f, 0.12f, 1});
    if (f.pose == "fire")
        add("sphere", torso * part((rifle_at + eng::Vec3(0, 0, 0.45f)) * s, {0, 0, 0}, eng::Vec3(0.12f) * s),
            {1, 0.8f, 0.3f, 1});
}

void vehicle(const eng::Figure& f, std::vector<FigurePart>& out, bool truck) {
    const float s = f.height / 4.0f;
    eng::Mat4 root = eng::trs({0, 0, 0}, eng::quat_identity, eng::Vec3(s));
    auto add = [&](const char* mesh, const eng::Mat4& m, eng::Color c) { out.push_back({mesh, root * m, c}); };
    add("box", part({0, 0.9f, 0}, {0, 0, 0}, {2.0f, 0.9f, 4.0f}), f.color);
    if (truck) add("box", part({0, 1.7f, 1.3f}, {0, 0, 0}, {1.9f, 0.9f, 1.2f}), f.color);
    else add("box", part({0, 1.55f, -0.2f}, {0, 0, 0}, {1.6f, 0.5f, 2.0f}), f.color);
    if (!truck) add("box", part({0, 1.75f, 0.9f}, {0, 0, 0}, {0.12f, 0.12f, 1.4f}), f.accent);  // gun
    for (float x : {-1.0f, 1.0f})
        for (float z : {-1.3f, 1.3f}) add("cylinder", part({x, 0.45f, z}, {0, 0, 90}, {0.9f, 0.15f, 0.9f}), f.accent);
}

void helicopter(const eng::Figure& f, double time, std::vector<FigurePart>& out) {
    const float s = f.height / 8.0f;
    eng::Mat4 root = eng::trs({0, 0, 0}, eng::quat_identity, eng::Vec3(s));
    auto add = [&](const char* mesh, const eng::Mat4& m, eng::Color c) { out.push_back({mesh, root * m, c}); };
    add("capsule", part({0, 1.2f, 0}, {90, 0, 0}, {1.8f, 2.2f, 1.8f}), f.color);
    add("box", part({0, 1.5f, -3.4f}, {0, 0, 0}, {0.3f, 0.4f, 3.5f}), f.color);
    add("box", part({0, 2.2f, -5.0f}, {0, 0, 0}, {0.15f, 1.2f, 0.6f}), f.color);
    float spin = static_cast<float>(std::fmod(time * 1440.0, 360.0));
    add("box", part({0, 2.45f, 0}, {0, spin, 0}, {9.0f, 0.05f, 0.35f}), f.accent);
    add("box", part({0, 2.45f, 0}, {0, spin + 90, 0}, {9.0f, 0.05f, 0.35f}), f.accent);
    for (float x : {-0.8f, 0.8f}) add("box", part({x, 0.1f, 0}, {0, 0, 0}, {0.1f, 0.1f, 3.0f}), f.accent);
}

void boat(const eng::Figure& f, std::vector<FigurePart>& out) {
    const float s = f.height / 6.0f;
    eng::Mat4 root = eng::trs({0, 0, 0}, eng::quat_identity, eng::Vec3(s));
    out.push_back({"box", root * part({0, 0.4f, 0}, {0, 0, 0}, {2.2f, 0.8f, 6.0f}), f.color});
    out.push_back({"box", root * part({0, 1.1f, -0.8f}, {0, 0, 0}, {1.4f, 0.7f, 1.6f}), f.accent});
}

}  // namespace

eng::Vec2 blob_shadow_size(const eng::Figure& f) {
    if (f.kind == "vehicle" || f.kind == "truck") return eng::Vec2(2.8f, 4.8f) * (f.height / 4.0f);
    if (f.kind == "helicopter") return eng::Vec2(3.0f, 7.0f) * (f.height / 8.0f);
    if (f.kind == "boat") return {0.0f, 0.0f};
    const float s = f.height / 1.8f;
    return f.pose == "dead" || f.pose == "fall" ? eng::Vec2(1.1f, 2.0f) * s : eng::Vec2(0.95f, 0.95f) * s;
}

void build_figure(const eng::Figure& f, double time, std::vector<FigurePart>& out) {
    out.clear();
    if (f.kind == "vehicle") vehicle(f, out, false);
    else if (f.kind == "truck") vehicle(f, out, true);
    else if (f.kind == "helicopter") helicopter(f, time, out);
    else if (f.kind == "boat") boat(f, out);
    else soldier(f, time, out);
}

}  // namespace render
