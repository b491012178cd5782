// The authored content of the waves and barrels: every prefab of this area loads
// and stands up without a complaint.
#include <gtest/gtest.h>

#include "waves_fixture.h"

namespace {

TEST(Content, EveryPrefabOfTheWavesAndBarrelsLoadsAndStandsUp) {
    eng::Runner r;
    test::object_at(r.world(), "Player", "Player", eng::Vec3(0, 0, 40));
    for (const char* id : {"props/fuel_barrel", "props/fuel_tank",
                           "props/ammo_depot", "props/chain_barrel", "props/barrel_blast", "props/barrel_wreck",
                           "props/tank_wreck", "enemies/controller_soldier", "enemies/paratrooper"}) {
        eng::PrefabRef p = r.world().load_prefab(id);
        ASSERT_TRUE(p) << id;
        EXPECT_NE(r.world().instantiate(p, eng::Vec3(0, 0, 0), eng::quat_identity), nullptr) << id;
    }
    r.step(10);
    EXPECT_EQ(r.log().count(eng::LogLevel::error), 0);
    for (const eng::LogEntry& e : r.log().entries()) EXPECT_EQ(e.level, eng::LogLevel::info) << e.text;
}

}  // namespace
