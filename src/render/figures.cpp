#include "render/figures.h"

#include <cmath>

#include "engine/figure.h"

namespace render {
namespace {

eng::Mat4 part(eng::Vec3 pos, eng::Vec3 euler_deg, eng::Vec3 size) { return eng::trs(pos, eng::euler(euler_deg), size); }

// A capsule limb hanging from a joint: rotate about the joint, then offset down by half its
// length (the capsule mesh is two units tall).
eng::Mat4 limb(eng::Vec3 joint, eng::Vec3 euler_deg, float length, float thickness) {
    eng::Mat4 at_joint = eng::trs(joint, eng::euler(euler_deg), eng::Vec3(1.0f));
    return at_joint * eng::trs({0, -length / 2, 0}, eng::quat_identity, {thickness, length / 2, thickness});
}

void soldier(const eng::Figure& f, double time, std::vector<FigurePart>& out) {
    const float s = f.height / 1.8f;
    const std::string& pose = f.pose;
    float phase = f.phase != 0.0f ? f.phase : static_cast<float>(time);
    float swing = 0.0f, lean = 0.0f, crouch = 0.0f, aim = 0.0f, fall = 0.0f;
    if (pose == "walk") swing = 28.0f * std::sin(phase * 6.0f);
    if (pose == "run") swing = 45.0f * std::sin(phase * 10.0f), lean = 12.0f;
    if (pose == "crouch") crouch = 0.45f, aim = 1.0f;
    if (pose == "aim" || pose == "fire") aim = 1.0f;
    if (pose == "hit") lean = -15.0f;
    if (pose == "fall" || pose == "dead") fall = 90.0f;
    eng::Mat4 root = eng::trs({0, 0, 0}, eng::euler({fall, 0, 0}), eng::Vec3(s));
    if (fall > 0.0f) root = eng::trs({0, 0.15f * s, 0}, eng::quat_identity, eng::Vec3(1.0f)) * eng::trs({0, 0, 0}, eng::euler({-fall, 0, 0}), eng::Vec3(s));
    auto add = [&](const char* mesh, const eng::Mat4& m, eng::Color c) { out.push_back({mesh, root * m, c}); };
    float hip = 0.95f - crouch;
    eng::Mat4 torso = eng::trs({0, hip, 0}, eng::euler({lean, 0, 0}), eng::Vec3(1.0f));
    // Legs.
    add("capsule", limb({-0.12f, hip, 0}, {swing - crouch * 70, 0, 0}, 0.9f - crouch * 0.3f, 0.17f), f.color);
    add("capsule", limb({0.12f, hip, 0}, {-swing - crouch * 70, 0, 0}, 0.9f - crouch * 0.3f, 0.17f), f.color);
    add("box", part({-0.12f, 0.05f, 0.06f}, {0, 0, 0}, {0.14f, 0.1f, 0.28f}), f.accent);
    add("box", part({0.12f, 0.05f, 0.06f}, {0, 0, 0}, {0.14f, 0.1f, 0.28f}), f.accent);
    // Torso, vest and head.
    add("box", torso * part({0, 0.32f, 0}, {0, 0, 0}, {0.42f, 0.6f, 0.24f}), f.color);
    add("box", torso * part({0, 0.36f, 0.02f}, {0, 0, 0}, {0.44f, 0.36f, 0.28f}), f.accent);
    add("sphere", torso * part({0, 0.78f, 0}, {0, 0, 0}, {0.24f, 0.26f, 0.24f}), {0.78f, 0.62f, 0.5f, 1});
    add("sphere", torso * part({0, 0.84f, 0}, {0, 0, 0}, {0.27f, 0.17f, 0.28f}), f.accent);
    // Arms: down and swinging, or raised holding the rifle forward.
    float arm_pitch = aim > 0 ? -80.0f : -swing;
    add("capsule", torso * limb({-0.27f, 0.58f, 0}, {arm_pitch, 0, aim > 0 ? 10.0f : 0}, 0.6f, 0.13f), f.color);
    add("capsule", torso * limb({0.27f, 0.58f, 0}, {arm_pitch, 0, aim > 0 ? -25.0f : 0}, 0.6f, 0.13f), f.color);
    // Rifle.
    eng::Vec3 rifle_at = aim > 0 ? eng::Vec3(0.1f, 0.58f, 0.45f) : eng::Vec3(0.3f, 0.3f, 0.15f);
    eng::Vec3 rifle_rot = aim > 0 ? eng::Vec3(0, 0, 0) : eng::Vec3(-60, 0, 0);
    add("box", torso * part(rifle_at, rifle_rot, {0.06f, 0.09f, 0.8f}), {0.12f, 0.12f, 0.12f, 1});
    if (pose == "fire") add("sphere", torso * part(rifle_at + eng::Vec3(0, 0, 0.45f), {0, 0, 0}, eng::Vec3(0.12f)), {1, 0.8f, 0.3f, 1});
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

void build_figure(const eng::Figure& f, double time, std::vector<FigurePart>& out) {
    out.clear();
    if (f.kind == "vehicle") vehicle(f, out, false);
    else if (f.kind == "truck") vehicle(f, out, true);
    else if (f.kind == "helicopter") helicopter(f, time, out);
    else if (f.kind == "boat") boat(f, out);
    else soldier(f, time, out);
}

}  // namespace render
