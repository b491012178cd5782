// The soldier figure's parts: a ragdoll is drawn where its bodies are, the feet
// go where the animator's foot goals put them, and the torso, head and eyes turn
// toward the look-at position by their weights.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/describe.h"
#include "engine/figure.h"
#include "engine/physics/collider.h"
#include "engine/physics/ragdoll.h"
#include "engine/runner.h"
#include "render/figures.h"

using eng::Vec3;

namespace {

Vec3 where(const eng::Mat4& local, const eng::Transform& t) {
    return Vec3(eng::trs(t.position(), t.rotation(), t.lossy_scale()) * local * glm::vec4(0, 0, 0, 1));
}

struct Parts : ::testing::Test {
    eng::Runner runner{eng::RunnerOptions{.fixed_dt = 0.02f}};
    eng::World& w = runner.world();
    std::vector<render::FigurePart> parts;

    eng::Figure& soldier(Vec3 at, float facing = 0.0f) {
        eng::GameObject& o = w.create_object("soldier");
        o.transform().set_position_and_rotation(at, eng::euler({0, facing, 0}));
        return o.add_component<eng::Figure>();
    }
    void ground() {
        eng::GameObject& g = w.create_object("ground");
        g.transform().set_position({0, -0.5f, 0});
        g.add_component<eng::BoxCollider>().size = {40, 1, 40};
    }
    std::vector<Vec3> drawn(const eng::Figure& f) {
        render::build_figure(f, 0.0, parts);
        std::vector<Vec3> out;
        for (const render::FigurePart& p : parts) out.push_back(where(p.local, f.transform()));
        return out;
    }
    // The index of the named part in the last build (the first of that name), or -1.
    int index_of(const char* name) const {
        for (std::size_t i = 0; i < parts.size(); ++i)
            if (std::string_view(parts[i].name) == name) return static_cast<int>(i);
        return -1;
    }
    int left_boot = -1, right_boot = -1, torso = -1, head = -1, left_eye = -1;
    void SetUp() override {
        eng::Figure& f = soldier({0, 0, 0});
        render::build_figure(f, 0.0, parts);
        left_boot = index_of("boot_left"), right_boot = index_of("boot_right"), torso = index_of("torso");
        head = index_of("head"), left_eye = index_of("eye_left");
        eng::destroy(f.game_object());
        runner.step();
    }
};

}  // namespace

TEST_F(Parts, ARagdollIsDrawnWhereItsBodiesLie) {
    ground();
    eng::Figure& f = soldier({1, 0, 2}, 30.0f);
    f.pose = "hit";
    ASSERT_NE(eng::make_ragdoll(f.game_object()), nullptr);
    runner.step(150);
    const std::vector<Vec3> at = drawn(f);
    auto body = [&](eng::FigureBone b) { return f.ragdoll[static_cast<int>(b)]->transform().position(); };
    EXPECT_LT(eng::distance(at[head], body(eng::FigureBone::head)), 1e-3f);
    // The torso box is drawn about the torso body's centre.
    EXPECT_LT(eng::distance(at[torso], body(eng::FigureBone::torso)), 1e-3f);
    for (std::size_t i = 0; i < at.size(); ++i) EXPECT_LT(at[i].y, 0.6f) << "part " << i << " stands up";
    // The figure's own object stayed where the soldier stood; the parts went with the bodies.
    f.game_object().transform().set_position({30, 0, 30});
    const std::vector<Vec3> after = drawn(f);
    EXPECT_LT(eng::distance(after[head], body(eng::FigureBone::head)), 1e-3f);
}

TEST_F(Parts, FeetGoToTheirGoalsOnSlopedGround) {
    eng::Figure& f = soldier({0, 0, 0});
    auto& a = f.game_object().add_component<eng::Animator>();
    const std::vector<Vec3> standing = drawn(f);
    // The left foot stands on a step 0.3 higher; the right one cannot reach 0.1 lower.
    const Vec3 left_goal = Vec3(-0.12f, 0.35f, 0.05f), right_goal = Vec3(0.12f, -0.05f, 0.0f);
    a.set_ik_position(eng::IkGoal::left_foot, left_goal);
    a.set_ik_position(eng::IkGoal::right_foot, right_goal);
    a.set_ik_position_weight(eng::IkGoal::left_foot, 1.0f);
    a.set_ik_position_weight(eng::IkGoal::right_foot, 1.0f);
    std::vector<Vec3> planted = drawn(f);
    EXPECT_NEAR(planted[left_boot].y - standing[left_boot].y, 0.3f, 0.02f);
    EXPECT_NEAR(planted[right_boot].y - standing[right_boot].y, 0.0f, 0.01f);  // as far as the leg reaches
    // Half the weight goes half the way.
    a.set_ik_position_weight(eng::IkGoal::left_foot, 0.5f);
    planted = drawn(f);
    EXPECT_NEAR(planted[left_boot].y - standing[left_boot].y, 0.15f, 0.02f);
    // A foot tilted to the slope.
    a.set_ik_rotation(eng::IkGoal::left_foot, eng::euler({-20, 0, 0}));
    a.set_ik_rotation_weight(eng::IkGoal::left_foot, 1.0f);
    render::build_figure(f, 0.0, parts);
    const Vec3 toe = eng::normalized(glm::mat3(parts[left_boot].local) * Vec3(0, 0, 1));
    EXPECT_NEAR(glm::degrees(std::acos(glm::dot(toe, eng::forward(eng::euler({-20, 0, 0}))))), 0.0f, 1.0f);
}

TEST_F(Parts, TheHeadTorsoAndEyesTurnTowardTheLookAtByTheirWeights) {
    struct Case {
        const char* name;
        float weight;
        eng::LookAtWeights weights;
        float torso_turn, head_turn;  // degrees toward a target 90 degrees to the right
    } cases[] = {
        {"head only", 1, {0, 0, 1, 0, 0}, 0, 90},
        {"body and chest share", 1, {0.3f, 0.2f, 1, 0, 0}, 45, 90},
        {"half the head", 1, {0, 0, 0.5f, 0, 0}, 0, 45},
        {"clamped to half", 1, {0, 0, 1, 0, 0.5f}, 0, 90},
        {"clamped fully", 1, {0, 0, 1, 0, 1}, 0, 0},
        {"off", 0, {0, 0, 1, 0, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Figure& f = soldier({0, 0, 0});
        auto& a = f.game_object().add_component<eng::Animator>();
        a.set_look_at_position({20, 1.73f, 0});  // level with the eyes, straight to the right
        a.set_look_at_weight(c.weight);
        a.set_look_at_weights(c.weights);
        render::build_figure(f, 0.0, parts);
        auto yaw = [&](int part) {
            const Vec3 ahead = glm::mat3(parts[part].local) * Vec3(0, 0, 1);
            return glm::degrees(std::atan2(ahead.x, ahead.z));
        };
        EXPECT_NEAR(yaw(torso), c.torso_turn, 1.0f);
        EXPECT_NEAR(yaw(head), c.head_turn, 1.0f);
        eng::destroy(f.game_object());
        runner.step();
    }
}

TEST_F(Parts, TheEyesTakeTheirShareOfWhatTheHeadLeaves) {
    eng::Figure& f = soldier({0, 0, 0});
    auto& a = f.game_object().add_component<eng::Animator>();
    a.set_look_at_position({20, 1.73f, 0});
    a.set_look_at_weight(1.0f);
    a.set_look_at_weights({0, 0, 0, 0, 0});
    const std::vector<Vec3> still = drawn(f);
    a.set_look_at_weights({0, 0, 0, 1, 0});
    const std::vector<Vec3> glancing = drawn(f);
    EXPECT_GT(glancing[left_eye].x - still[left_eye].x, 0.005f);  // toward the target on the right
    EXPECT_NEAR(glancing[head].x, still[head].x, 1e-5f);        // the head itself did not turn
}

namespace {

int count_named(const std::vector<render::FigurePart>& parts, std::string_view name) {
    return static_cast<int>(std::count_if(parts.begin(), parts.end(), [&](const render::FigurePart& p) { return p.name == name; }));
}

}  // namespace

// Near, a soldier shows its eyes, gloves and the rifle's barrel and magazine; a few dozen pixels tall it keeps
// what reads there (boots, helmet, vest, pack, one bar of rifle) in fewer parts.
TEST_F(Parts, AFarSoldierKeepsWhatReadsInFewerParts) {
    const float wide = 1.0f / std::tan(glm::radians(30.0f)), scope = 1.0f / std::tan(glm::radians(4.0f));
    EXPECT_EQ(render::figure_detail(1.8f, 20.0f, wide), render::FigureDetail::near);
    EXPECT_EQ(render::figure_detail(1.8f, 150.0f, wide), render::FigureDetail::far);
    EXPECT_EQ(render::figure_detail(1.8f, 150.0f, scope), render::FigureDetail::near) << "the scope brings it near";
    eng::Figure& f = soldier({0, 0, 0});
    f.pose = "aim";
    std::vector<render::FigurePart> near, far;
    render::build_figure(f, 0.3, near, render::FigureDetail::near);
    render::build_figure(f, 0.3, far, render::FigureDetail::far);
    EXPECT_LE(far.size() + 5, near.size());
    EXPECT_LE(far.size(), 17u) << "no more parts than a soldier had before it wore its kit";
    for (const char* name : {"boot_left", "boot_right", "helmet", "vest", "pack", "head", "rifle"}) {
        EXPECT_EQ(count_named(far, name), 1) << name;
        EXPECT_EQ(count_named(near, name), 1) << name;
    }
    for (const char* name : {"eye_left", "hand_right", "barrel", "magazine"}) {
        EXPECT_EQ(count_named(far, name), 0) << name;
        EXPECT_EQ(count_named(near, name), 1) << name;
    }
}

// Each vehicle kind is built of the parts that make it read as what it is; a wreck has lost its gun and a
// wheel.
TEST_F(Parts, VehiclesReadAsWhatTheyAre) {
    struct Case {
        const char* kind;
        const char* pose;
        int wheels;
        std::vector<const char*> has, lacks;
    } cases[] = {
        {"vehicle", "idle", 4, {"body", "cabin", "glass", "turret", "gun"}, {}},
        {"vehicle", "dead", 3, {"body", "cabin", "glass"}, {"turret", "gun"}},
        {"car", "idle", 4, {"body", "cabin", "glass"}, {"turret"}},
        {"truck", "idle", 6, {"cab", "bonnet", "glass", "bed", "side", "tailgate"}, {}},
        {"helicopter", "idle", 0, {"fuselage", "glass", "boom", "fin", "tail_rotor", "skid"}, {}},
        {"boat", "idle", 0, {"hull", "bow", "cabin", "glass"}, {"wheel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.pose);
        eng::Figure& f = soldier({0, 0, 0});
        f.kind = c.kind, f.pose = c.pose, f.color = {0.36f, 0.34f, 0.26f, 1};
        render::build_figure(f, 0.0, parts);
        EXPECT_EQ(count_named(parts, "wheel"), c.wheels);
        for (const char* name : c.has) EXPECT_GE(count_named(parts, name), 1) << name;
        for (const char* name : c.lacks) EXPECT_EQ(count_named(parts, name), 0) << name;
        eng::destroy(f.game_object());
        runner.step();
    }
    // The enemy truck (7 m) carries its barrels on its deck at 2.36 m, the top of the box it collides as.
    eng::Figure& truck = soldier({0, 0, 0});
    truck.kind = "truck", truck.height = 7.0f;
    render::build_figure(truck, 0.0, parts);
    const eng::Mat4& bed = parts[static_cast<std::size_t>(index_of("bed"))].local;
    EXPECT_NEAR(bed[3].y + 0.5f * glm::length(Vec3(bed[1])), 2.36f, 0.03f);
}

// A flying helicopter's rotors turn from frame to frame; a parked one, or one placed as static scenery, holds
// them still.
TEST_F(Parts, RotorsTurnUnlessTheHelicopterIsParked) {
    auto rotor_ahead = [&](const eng::Figure& f, double time) {
        render::build_figure(f, time, parts);
        const int i = index_of("rotor");
        return i < 0 ? Vec3(0.0f) : eng::normalized(glm::mat3(parts[static_cast<std::size_t>(i)].local) * Vec3(1, 0, 0));
    };
    eng::Figure& f = soldier({0, 0, 0});
    f.kind = "helicopter";
    EXPECT_LT(glm::dot(rotor_ahead(f, 0.0), rotor_ahead(f, 0.03)), 0.95f) << "turning";
    f.pose = "parked";
    EXPECT_NEAR(glm::dot(rotor_ahead(f, 0.0), rotor_ahead(f, 0.03)), 1.0f, 1e-5f);
    f.pose = "idle";
    f.game_object().set_static(true);
    EXPECT_NEAR(glm::dot(rotor_ahead(f, 0.0), rotor_ahead(f, 0.03)), 1.0f, 1e-5f);
}
