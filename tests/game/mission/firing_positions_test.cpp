// The firing positions of the first campaign's missions: a soldier sent to one
// needs its cover data (a blocker to crouch behind, or a pillar with its firing
// spot) or it stands there for good, and a blocker needs a cover to be behind.
#include <gtest/gtest.h>

#include "engine/layers.h"
#include "engine/physics/physics_world.h"
#include "engine/runner.h"
#include "engine/world.h"
#include "game/enemies/position_distributor.h"
#include "game/enemies/target_properties.h"
#include "game/mission/game_manager.h"

namespace {

TEST(FiringPositions, EveryFiringPositionCarriesItsCoverData) {
    for (int mission = 1; mission <= 5; ++mission) {
        SCOPED_TRACE("mission " + std::to_string(mission));
        eng::Runner r;
        GameManager::level_no = mission;
        ASSERT_TRUE(r.load("1"));
        r.step(2);  // colliders in the physics world
        eng::GameObject* holder = r.world().find_with_tag(eng::Name("dest_pos"));
        if (!holder) continue;  // a mission of kit soldiers only
        const dest_positions* positions = holder->get_component<dest_positions>();
        ASSERT_NE(positions, nullptr);
        for (const eng::ObjectRef& ref : positions->dest_pos) {
            const eng::GameObject* place = ref.get();
            ASSERT_NE(place, nullptr);
            SCOPED_TRACE(place->name());
            const target_properties* cover = place->get_component<target_properties>();
            ASSERT_NE(cover, nullptr);
            EXPECT_TRUE(cover->is_blocker || cover->is_pillar);
            if (cover->is_pillar) {
                EXPECT_NE(cover->get_pillar_new_destination(), nullptr);
            }
            if (!cover->is_blocker) continue;
            const eng::Vec3 at = place->transform().position() + eng::Vec3(0.0f, 0.6f, 0.0f);
            EXPECT_FALSE(eng::physics().overlap_sphere(at, 2.0f, eng::layer_mask({"Cover"})).empty())
                << "no cover within 2 units";
        }
    }
}

}  // namespace
