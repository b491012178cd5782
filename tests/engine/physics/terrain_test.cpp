// A Heightfield as solid ground: rays and linecasts meet it at its height wherever it
// stands, bodies come to rest on its slopes, a character controller walks over its hills.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/describe.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/runner.h"
#include "engine/terrain/heightfield.h"

using eng::Vec3;

namespace {

constexpr int ground_layer = 12;

// Rolling ground whose cells are twisted (a product of waves), so the bilinear height and
// the physics triangles differ a little inside each 0.5 m cell, and not at all on samples.
float rolling(float x, float z) { return 3.0f * std::sin(x / 7.0f) * std::cos(z / 5.0f) + 1.0f; }

struct Terrain : ::testing::Test {
    eng::Runner runner{eng::RunnerOptions{.fixed_dt = 0.02f}};
    eng::World& w = runner.world();
    eng::PhysicsWorld& phys = eng::physics(w);

    eng::Heightfield& ground(eng::TerrainData grid, Vec3 at = Vec3(0.0f), float yaw = 0.0f, Vec3 scale = Vec3(1.0f)) {
        eng::GameObject& o = w.create_object("Terrain");
        o.set_static(true);
        o.set_layer(ground_layer);
        o.transform().set_position(at);
        o.transform().set_euler_angles({0, yaw, 0});
        o.transform().set_local_scale(scale);
        auto& h = o.add_component<eng::Heightfield>();
        h.set_data(std::make_shared<eng::TerrainData>(std::move(grid)));
        return h;
    }
};

}  // namespace

TEST_F(Terrain, RaysFromAboveMeetTheGroundAtItsHeightWhereverItIsPlaced) {
    struct Placement {
        const char* name;
        Vec3 at;
        float yaw;
        Vec3 scale;
    };
    const Placement placements[] = {
        {"at the origin", {0, 0, 0}, 0, {1, 1, 1}},
        {"moved", {10, 2, -5}, 0, {1, 1, 1}},
        {"turned", {-4, -3, 6}, 90, {1, 1, 1}},
        {"stretched", {0, 1, 0}, 30, {2, 1.5f, 2}},
    };
    for (const Placement& p : placements) {
        SCOPED_TRACE(p.name);
        eng::Heightfield& h = ground(eng::sampled_terrain({60, 40}, 121, 81, rolling), p.at, p.yaw, p.scale);
        for (float u = -25; u <= 25; u += 3.7f)
            for (float v = -17; v <= 17; v += 2.9f) {
                const Vec3 world = h.transform().transform_point({u, 0, v});
                auto hit = phys.raycast({world.x, 100, world.z}, {0, -1, 0}, 200);
                ASSERT_TRUE(hit) << u << ", " << v;
                EXPECT_EQ(hit->collider.get(), &h);
                EXPECT_NEAR(hit->point.y, h.height_at(world.x, world.z), 0.02f * p.scale.y) << u << ", " << v;
                EXPECT_GT(glm::dot(hit->normal, h.normal_at(world.x, world.z)), 0.99f);
            }
        w.destroy(h.game_object());
        runner.step();
    }
}

TEST_F(Terrain, ItIsOnItsObjectsLayerForRaysAndLinecasts) {
    eng::Heightfield& h = ground(eng::sampled_terrain({20, 20}, 21, 21, rolling), {0, 5, 0});
    const float y = h.height_at(2, 3);
    EXPECT_FALSE(phys.raycast({2, 50, 3}, {0, -1, 0}, 100, ~(1u << ground_layer)));
    auto line = phys.linecast({2, 50, 3}, {2, -50, 3}, 1u << ground_layer);
    ASSERT_TRUE(line);
    EXPECT_NEAR(line->point.y, y, 0.02f);
    // From below, pointing up: the ground is hit from its underside too.
    auto up = phys.raycast({2, -50, 3}, {0, 1, 0}, 100);
    ASSERT_TRUE(up);
    EXPECT_NEAR(up->point.y, y, 0.02f);
}

TEST_F(Terrain, ABoxDroppedOnASlopeComesToRestOnIt) {
    // A 8.5 degree incline, under the friction angle of the default materials (0.5 x 0.5).
    eng::Heightfield& h = ground(eng::sampled_terrain({40, 40}, 41, 41, [](float x, float) { return 0.15f * x; }));
    eng::GameObject& box = w.create_object("crate");
    box.transform().set_position({0, 1.5f, 0});
    box.add_component<eng::BoxCollider>();
    auto& rb = box.add_component<eng::Rigidbody>();
    runner.step(250);
    const Vec3 p = box.transform().position();
    EXPECT_NEAR(eng::magnitude(rb.velocity()), 0.0f, 0.05f);
    EXPECT_LT(std::abs(p.x), 1.5f) << "it stays where it landed";
    // Its centre stands half its size off the incline, measured along the incline's normal.
    const float off_surface = (p.y - h.height_at(p.x, p.z)) * h.normal_at(p.x, p.z).y;
    EXPECT_NEAR(off_surface, 0.5f, 0.05f);
}

namespace {

class Stroller : public eng::Component {
public:
    void fixed_update() override {
        auto* cc = get_component<eng::CharacterController>();
        fall = cc->is_grounded() ? -0.1f : fall - 9.81f * eng::delta_time();
        cc->move((Vec3(3, 0, 0) + Vec3(0, fall, 0)) * eng::delta_time());
    }
    float fall = 0.0f;
};

}  // namespace

TEST_F(Terrain, ACharacterControllerWalksOverAHillOnItsSurface) {
    auto hill = [](float x, float z) { return 3.0f * std::exp(-(x * x + z * z) / 60.0f); };  // at most ~20 degrees
    eng::Heightfield& h = ground(eng::sampled_terrain({60, 60}, 61, 61, hill));
    eng::GameObject& o = w.create_object("player");
    o.transform().set_position({-15, 1, 0});
    auto& cc = o.add_component<eng::CharacterController>();
    cc.center = {0, 1, 0};
    o.add_component<Stroller>();
    float highest = 0.0f;
    for (int i = 0; i < 500; ++i) {
        runner.step();
        const Vec3 feet = o.transform().position();
        highest = std::max(highest, feet.y);
        if (i > 50) {
            ASSERT_NEAR(feet.y, h.height_at(feet.x, feet.z), 0.25f) << "at x = " << feet.x;
        }
    }
    EXPECT_GT(o.transform().position().x, 10.0f) << "over the top and down the far side";
    EXPECT_GT(highest, 2.7f);
}
