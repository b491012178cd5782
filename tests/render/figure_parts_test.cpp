// The soldier figure's parts: a ragdoll is drawn where its bodies are, the feet
// go where the animator's foot goals put them, and the torso, head and eyes turn
// toward the look-at position by their weights.
#include <gtest/gtest.h>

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
