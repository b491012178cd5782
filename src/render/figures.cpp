#include "render/figures.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <tuple>

#include "engine/anim/animator.h"
#include "engine/figure.h"

namespace render {
namespace {

using eng::Color;
using eng::Vec3;

eng::Mat4 part(Vec3 pos, Vec3 euler_deg, Vec3 size) { return eng::trs(pos, eng::euler(euler_deg), size); }

eng::Mat4 at_bone(const eng::BonePose& b) { return eng::trs(b.position, b.rotation, Vec3(1.0f)); }

Color shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

constexpr Color skin{0.80f, 0.63f, 0.50f, 1}, gloves{0.14f, 0.13f, 0.11f, 1}, gunmetal{0.09f, 0.09f, 0.1f, 1},
    glass{0.11f, 0.14f, 0.17f, 1}, burnt_glass{0.03f, 0.03f, 0.03f, 1};

// A capsule limb along its bone's -Y (the capsule mesh is two units tall).
eng::Mat4 limb(const eng::BonePose& b, const eng::BoneShape& shape, float s) {
    const Vec3 size = shape.size * s;
    return at_bone(b) * eng::trs(shape.center * s, eng::quat_identity, {size.x, size.y / 2, size.z});
}

// The soldier: the uniform is the figure's colour, helmet, vest and pack its accent; boots darker still.
void soldier(const eng::Figure& f, double time, FigureDetail detail, std::vector<FigurePart>& out) {
    using B = eng::FigureBone;
    const float s = f.height / 1.8f;
    const bool near = detail == FigureDetail::near;
    eng::SoldierPose pose;
    eng::pose_soldier(f, time, f.get_component<eng::Animator>(), pose);
    auto add = [&](const char* name, const char* mesh, const eng::Mat4& m, Color c) { out.push_back({mesh, m, c, name}); };
    auto on = [&](B bone, Vec3 pos, Vec3 size) { return at_bone(pose[bone]) * part(pos * s, {0, 0, 0}, size * s); };
    const Color uniform = f.color, gear = f.accent, boots = shade(f.accent, 0.5f);
    // Legs and boots.
    for (auto [upper, lower, foot, name] : {std::tuple{B::upper_leg_left, B::lower_leg_left, 0, "boot_left"},
                                            std::tuple{B::upper_leg_right, B::lower_leg_right, 1, "boot_right"}}) {
        add("thigh", "capsule", limb(pose[upper], eng::bone_shape(upper), s), uniform);
        add("shin", "capsule", limb(pose[lower], eng::bone_shape(lower), s), uniform);
        const eng::BonePose& shin = pose[lower];
        const Vec3 ankle = shin.position + shin.rotation * Vec3(0, -0.45f * s, 0);
        const eng::Quat boot = pose.feet[foot];
        add(name, "box", eng::trs(ankle + boot * Vec3(0, 0, 0.06f * s), boot, Vec3(0.14f, 0.11f, 0.29f) * s), boots);
    }
    // Torso under the vest, the pack on the back.
    add("torso", "box", on(B::torso, {0, 0.32f, 0}, {0.42f, 0.6f, 0.24f}), uniform);
    add("vest", "box", on(B::torso, {0, 0.38f, 0.01f}, {0.46f, 0.36f, 0.3f}), gear);
    add("pack", "box", on(B::torso, {0, 0.4f, -0.21f}, {0.32f, 0.38f, 0.17f}), shade(gear, 0.85f));
    // Face under the helmet's dome.
    add("head", "sphere", on(B::head, {0, 0.16f, 0}, {0.23f, 0.26f, 0.24f}), skin);
    add("helmet", "sphere", on(B::head, {0, 0.228f, -0.01f}, {0.31f, 0.21f, 0.33f}), eng::lerp(gear, uniform, 0.3f));
    if (near)
        for (auto [x, name] : {std::pair{-0.05f, "eye_left"}, std::pair{0.05f, "eye_right"}})
            add(name, "sphere", on(B::head, Vec3(x, 0.17f, 0.105f) + pose.gaze * 0.012f, Vec3(0.035f)), {0.1f, 0.08f, 0.06f, 1});
    // Arms and gloved hands.
    for (B arm : {B::upper_arm_left, B::lower_arm_left, B::upper_arm_right, B::lower_arm_right})
        add(arm == B::upper_arm_left || arm == B::upper_arm_right ? "upper_arm" : "forearm", "capsule",
            limb(pose[arm], eng::bone_shape(arm), s), uniform);
    if (near)
        for (auto [arm, name] : {std::pair{B::lower_arm_left, "hand_left"}, std::pair{B::lower_arm_right, "hand_right"}})
            add(name, "sphere", on(arm, {0, -0.33f, 0}, {0.09f, 0.11f, 0.09f}), gloves);
    if (!pose.holds_rifle) return;
    // The rifle from its grip: stock and receiver, barrel, magazine; far off, one dark bar from butt to muzzle.
    const eng::Mat4 rifle = at_bone(pose.rifle);
    auto along = [&](float from, float to, float y, Vec3 thick) {
        return rifle * part(Vec3(0, y, (from + to) / 2) * s, {0, 0, 0}, Vec3(thick.x, thick.y, to - from) * s);
    };
    if (near) {
        add("rifle", "box", along(eng::rifle_butt, 0.3f, 0.03f, {0.05f, 0.1f, 0}), gunmetal);
        add("barrel", "box", along(0.3f, eng::rifle_muzzle, 0.05f, {0.025f, 0.03f, 0}), gunmetal);
        add("magazine", "box", rifle * part(Vec3(0, -0.06f, 0.1f) * s, {-12, 0, 0}, Vec3(0.035f, 0.13f, 0.06f) * s), gunmetal);
    } else {
        add("rifle", "box", along(eng::rifle_butt, eng::rifle_muzzle, 0.03f, {0.06f, 0.09f, 0}), gunmetal);
    }
    if (pose.muzzle_flash > 0.0f)
        add("muzzle_flash", "sphere", rifle * part(Vec3(0, 0.05f, eng::rifle_muzzle + 0.08f) * s, {0, 0, 0},
                                                   Vec3(0.1f, 0.1f, 0.2f) * (s * (0.6f + 0.6f * pose.muzzle_flash))),
            {1, 0.82f, 0.35f, 1});
}

struct Builder {
    eng::Mat4 root;
    std::vector<FigurePart>& out;
    void add(const char* name, const char* mesh, Vec3 pos, Vec3 euler_deg, Vec3 size, Color c) {
        out.push_back({mesh, root * part(pos, euler_deg, size), c, name});
    }
    // A wheel on its axle across the figure (the cylinder's axis is its Y).
    void wheel(Vec3 at, float diameter, float width, Color c) { add("wheel", "cylinder", at, {0, 0, 90}, {diameter, width / 2, diameter}, c); }
    // A wheel each side of every axle (at z); a wreck that `lost_one` is without its front left wheel.
    void wheels(float half_track, std::initializer_list<float> axles, float y, float diameter, float width, Color c,
                bool lost_one = false) {
        for (float x : {-half_track, half_track})
            for (float z : axles)
                if (!(lost_one && x < 0 && z > 0)) wheel({x, y, z}, diameter, width, c);
    }
};

// A wreck sits askew and low, its glass blackened.
eng::Mat4 vehicle_root(float s, bool wreck) {
    return wreck ? eng::trs({0, -0.08f * s, 0}, eng::euler({-1.5f, 0, 3.5f}), Vec3(s)) : eng::trs({0, 0, 0}, eng::quat_identity, Vec3(s));
}

// An armoured four-by-four, 4.6 m at scale 1, front at +Z: body, cabin with a band of glass, a gun ring on
// the roof (gone from a wreck), four wheels.
void armoured_car(const eng::Figure& f, std::vector<FigurePart>& out) {
    const bool wreck = f.pose == "dead";
    const float s = f.height / 4.6f;
    Builder b{vehicle_root(s, wreck), out};
    b.add("body", "box", {0, 0.95f, 0}, {0, 0, 0}, {2.2f, 0.8f, 4.6f}, f.color);
    b.add("cabin", "box", {0, 1.72f, -0.35f}, {0, 0, 0}, {2.0f, 0.76f, 2.3f}, f.color);
    b.add("glass", "box", {0, 1.78f, -0.3f}, {0, 0, 0}, {2.03f, 0.4f, 2.26f}, wreck ? burnt_glass : glass);
    b.add("grille", "box", {0, 0.9f, 2.3f}, {0, 0, 0}, {2.1f, 0.4f, 0.1f}, f.accent);
    if (!wreck) {
        b.add("turret", "cylinder", {0, 2.22f, -0.6f}, {0, 0, 0}, {0.9f, 0.13f, 0.9f}, shade(f.color, 0.8f));
        b.add("gun", "box", {0, 2.38f, 0.15f}, {0, 0, 0}, {0.09f, 0.09f, 1.4f}, f.accent);
    }
    b.wheels(1.0f, {-1.5f, 1.5f}, 0.47f, 0.95f, 0.36f, f.accent, wreck);
}

// A saloon car, 4.2 m at scale 1: low body, a cabin ringed with glass under its roof, four small wheels.
void car(const eng::Figure& f, std::vector<FigurePart>& out) {
    const bool wreck = f.pose == "dead";
    const float s = f.height / 4.2f;
    Builder b{vehicle_root(s, wreck), out};
    b.add("body", "box", {0, 0.62f, 0}, {0, 0, 0}, {1.8f, 0.6f, 4.2f}, f.color);
    b.add("cabin", "box", {0, 1.16f, -0.25f}, {0, 0, 0}, {1.62f, 0.56f, 2.1f}, f.color);
    b.add("glass", "box", {0, 1.17f, -0.25f}, {0, 0, 0}, {1.65f, 0.36f, 2.14f}, wreck ? burnt_glass : glass);
    b.wheels(0.82f, {-1.35f, 1.35f}, 0.33f, 0.66f, 0.24f, f.accent, wreck);
}

// A six-wheeled army truck, 7 m at scale 1: bonnet and cab with glass at the front, a flat bed with low sides
// behind, its deck at the top of the box a truck collides as (what it carries stands there).
void truck(const eng::Figure& f, std::vector<FigurePart>& out) {
    const bool wreck = f.pose == "dead";
    const float s = f.height / 7.0f;
    Builder b{vehicle_root(s, wreck), out};
    b.add("chassis", "box", {0, 1.3f, -0.1f}, {0, 0, 0}, {1.9f, 0.4f, 6.6f}, shade(f.accent, 1.6f));
    b.add("bonnet", "box", {0, 1.95f, 2.95f}, {0, 0, 0}, {2.0f, 0.9f, 1.1f}, f.color);
    b.add("cab", "box", {0, 2.4f, 1.5f}, {0, 0, 0}, {2.3f, 1.8f, 1.9f}, f.color);
    b.add("glass", "box", {0, 2.85f, 1.55f}, {0, 0, 0}, {2.33f, 0.55f, 1.84f}, wreck ? burnt_glass : glass);
    b.add("bumper", "box", {0, 1.35f, 3.5f}, {0, 0, 0}, {2.35f, 0.28f, 0.16f}, f.accent);
    b.add("bed", "box", {0, 2.2f, -1.5f}, {0, 0, 0}, {2.5f, 0.3f, 4.0f}, shade(f.color, 0.85f));
    for (float x : {-1.21f, 1.21f}) b.add("side", "box", {x, 2.6f, -1.5f}, {0, 0, 0}, {0.08f, 0.5f, 4.0f}, f.color);
    b.add("tailgate", "box", {0, 2.6f, -3.46f}, {0, 0, 0}, {2.5f, 0.5f, 0.08f}, f.color);
    b.wheels(1.05f, {2.75f, -0.9f, -2.4f}, 0.65f, 1.3f, 0.45f, f.accent);
}

// A helicopter, 8 m at scale 1: fuselage with a glass nose, engine hump, tail boom with fin, stabiliser and
// tail rotor, skids on struts; the rotors turn unless it is parked (placed as static scenery) or wrecked.
void helicopter(const eng::Figure& f, double time, FigureDetail detail, std::vector<FigurePart>& out) {
    const bool still = f.pose == "parked" || f.pose == "dead" || f.game_object().is_static();
    const float s = f.height / 8.0f;
    Builder b{eng::trs({0, 0, 0}, eng::quat_identity, Vec3(s)), out};
    b.add("fuselage", "capsule", {0, 1.2f, 0}, {90, 0, 0}, {1.8f, 2.2f, 1.8f}, f.color);
    b.add("glass", "sphere", {0, 1.42f, 1.5f}, {0, 0, 0}, {1.5f, 1.15f, 1.7f}, f.pose == "dead" ? burnt_glass : glass);
    b.add("hump", "box", {0, 2.05f, -0.4f}, {0, 0, 0}, {1.0f, 0.5f, 1.7f}, f.color);
    b.add("boom", "box", {0, 1.55f, -3.6f}, {0, 0, 0}, {0.34f, 0.4f, 3.6f}, f.color);
    b.add("fin", "box", {0, 2.15f, -5.3f}, {-15, 0, 0}, {0.12f, 1.25f, 0.7f}, f.color);
    b.add("stabiliser", "box", {0, 1.6f, -4.8f}, {0, 0, 0}, {1.5f, 0.06f, 0.42f}, f.color);
    b.add("mast", "cylinder", {0, 2.4f, -0.2f}, {0, 0, 0}, {0.22f, 0.16f, 0.22f}, f.accent);
    const float spin = still ? 30.0f : static_cast<float>(std::fmod(time * 1440.0, 360.0));
    for (float blade : {0.0f, 90.0f}) b.add("rotor", "box", {0, 2.56f, -0.2f}, {0, spin + blade, 0}, {9.0f, 0.05f, 0.35f}, f.accent);
    const float tail_spin = still ? 0.0f : static_cast<float>(std::fmod(time * 2880.0, 360.0));
    b.add("tail_rotor", "box", {0.22f, 2.25f, -5.35f}, {tail_spin, 0, 0}, {0.04f, 1.4f, 0.14f}, f.accent);
    for (float x : {-0.85f, 0.85f}) {
        b.add("skid", "box", {x, 0.08f, 0.1f}, {0, 0, 0}, {0.1f, 0.1f, 3.2f}, f.accent);
        if (detail == FigureDetail::near)
            for (float z : {-0.8f, 0.9f}) b.add("strut", "box", {x * 0.92f, 0.35f, z}, {0, 0, x > 0 ? 12.0f : -12.0f}, {0.08f, 0.55f, 0.08f}, f.accent);
    }
}

// A motor boat, 6 m at scale 1, floating at its origin: hull with a pointed bow and a dark gunwale, a
// light cabin ringed with glass, a mast.
void boat(const eng::Figure& f, std::vector<FigurePart>& out) {
    const float s = f.height / 6.0f;
    Builder b{eng::trs({0, 0, 0}, eng::quat_identity, Vec3(s)), out};
    b.add("hull", "box", {0, 0.4f, -0.5f}, {0, 0, 0}, {2.2f, 0.8f, 4.6f}, f.color);
    b.add("bow", "box", {0, 0.4f, 1.8f}, {0, 45, 0}, {1.556f, 0.8f, 1.556f}, f.color);
    b.add("gunwale", "box", {0, 0.8f, -0.5f}, {0, 0, 0}, {2.26f, 0.1f, 4.66f}, f.accent);
    const Color cabin = eng::lerp(f.color, {0.92f, 0.92f, 0.9f, 1}, 0.55f);
    b.add("cabin", "box", {0, 1.25f, -0.7f}, {0, 0, 0}, {1.4f, 0.9f, 1.6f}, cabin);
    b.add("glass", "box", {0, 1.42f, -0.7f}, {0, 0, 0}, {1.44f, 0.32f, 1.64f}, glass);
    b.add("mast", "box", {0, 2.35f, -0.95f}, {0, 0, 0}, {0.08f, 1.4f, 0.08f}, f.accent);
}

}  // namespace

FigureDetail figure_detail(float height, float distance, float focal) {
    // The share of the picture's height the figure fills; under a twentieth it is a few dozen pixels.
    const float share = distance > 0.0f ? height * focal / (2.0f * distance) : 1.0f;
    return share < 0.05f ? FigureDetail::far : FigureDetail::near;
}

eng::Vec2 blob_shadow_size(const eng::Figure& f) {
    if (f.kind == "vehicle" || f.kind == "car") return eng::Vec2(2.7f, 5.0f) * (f.height / 4.6f);
    if (f.kind == "truck") return eng::Vec2(2.8f, 7.4f) * (f.height / 7.0f);
    if (f.kind == "helicopter") return eng::Vec2(3.0f, 7.0f) * (f.height / 8.0f);
    if (f.kind == "boat") return {0.0f, 0.0f};
    const float s = f.height / 1.8f;
    return f.pose == "dead" || f.pose == "fall" ? eng::Vec2(1.1f, 2.0f) * s : eng::Vec2(0.95f, 0.95f) * s;
}

void build_figure(const eng::Figure& f, double time, std::vector<FigurePart>& out, FigureDetail detail) {
    out.clear();
    if (f.kind == "vehicle") armoured_car(f, out);
    else if (f.kind == "car") car(f, out);
    else if (f.kind == "truck") truck(f, out);
    else if (f.kind == "helicopter") helicopter(f, time, detail, out);
    else if (f.kind == "boat") boat(f, out);
    else soldier(f, time, detail, out);
}

}  // namespace render
