// A dead soldier of the game's own family falls as one ragdoll: its head and body
// hit boxes do not stay behind in the air where it stood.
#include <gtest/gtest.h>

#include "engine/describe.h"
#include "engine/figure.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/runner.h"
#include "engine/world.h"
#include "game/enemies/enemy_damage.h"

namespace {

TEST(DeadSoldierFigure, HeadAndBodyFallWithTheRagdoll) {
    for (const char* prefab : {"enemies/soldier_cover", "enemies/soldier_patrol", "enemies/soldier_tower"}) {
        SCOPED_TRACE(prefab);
        eng::Runner r{eng::RunnerOptions{.fixed_dt = 0.02f}};
        eng::World& w = r.world();
        eng::GameObject& ground = w.create_object("Ground");
        ground.transform().set_position({0, -0.5f, 0});
        ground.add_component<eng::BoxCollider>().size = {40, 1, 40};
        eng::GameObject* s = w.instantiate(w.load_prefab(prefab), {0, 0, 0}, eng::quat_identity);
        ASSERT_NE(s, nullptr);
        r.step();
        // Where the head was: a shot across it finds the standing soldier.
        auto across_head = [&] { return eng::physics(w).raycast({-5, 1.62f, 0}, {1, 0, 0}, 10.0f, eng::all_layers); };
        ASSERT_TRUE(across_head());
        s->get_component<enemy_damage>()->damage_is(1000.0f);
        r.step_seconds(3.0);
        ASSERT_TRUE(s->compare_tag(eng::Name("dead_soldier")));
        EXPECT_FALSE(across_head()) << "something of the body stayed up in the air";
        const eng::Figure* f = s->get_component<eng::Figure>();
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(f->ragdolled());
        const eng::GameObject* head = f->ragdoll[static_cast<int>(eng::FigureBone::head)].get();
        ASSERT_NE(head, nullptr);
        EXPECT_LT(head->transform().position().y, 0.45f);
        EXPECT_GT(head->transform().position().y, 0.0f);
    }
}

}  // namespace
