// The stand-in enemy vehicles and the authored content: every prefab of this
// area loads, a vehicle dies once by rocket, blast or damage, counts itself,
// stops counting as an enemy and asks the wave manager for the next wave.
#include <gtest/gtest.h>

#include "engine/figure.h"
#include "game/enemies/minimal_vehicle.h"
#include "game/mission/game_manager.h"
#include "waves_fixture.h"

namespace {

TEST(Content, EveryPrefabOfTheWavesAndBarrelsLoadsAndStandsUp) {
    eng::Runner r;
    test::object_at(r.world(), "Player", "Player", eng::Vec3(0, 0, 40));
    for (const char* id : {"vehicles/heli_minimal", "vehicles/humvee_minimal", "props/fuel_barrel", "props/fuel_tank",
                           "props/ammo_depot", "props/chain_barrel", "props/barrel_blast", "props/barrel_wreck",
                           "props/tank_wreck", "enemies/controller_soldier", "enemies/paratrooper"}) {
        eng::PrefabRef p = r.world().load_prefab(id);
        ASSERT_TRUE(p) << id;
        EXPECT_NE(r.world().instantiate(p, eng::Vec3(0, 0, 0), eng::quat_identity), nullptr) << id;
    }
    r.step(10);
    EXPECT_EQ(r.log().count(eng::LogLevel::error), 0);
    // This is stricter than the count above: a warning would pass there but fails here, and its
    // text is printed with the failure.
    for (const eng::LogEntry& e : r.log().entries()) EXPECT_EQ(e.level, eng::LogLevel::info) << e.text;
}

// One way of being hit: the message sent by name and the number it carries. Each row is tried on
// both vehicle prefabs, so four rows make eight kills.
struct Kill {
    const char* message;
    float amount;
};

class VehicleKills : public ::testing::TestWithParam<Kill> {};

TEST_P(VehicleKills, AVehicleIsDestroyedOnceAndAsksForTheNextWave) {
    const Kill k = GetParam();
    for (const char* prefab : {"vehicles/heli_minimal", "vehicles/humvee_minimal"}) {
        // The test relies on the static counts starting at zero with a new Runner: the humvee pass
        // expects heli_destroyed to be 0 right after the helicopter pass brought it to 1.
        eng::Runner r;
        eng::World& w = r.world();
        eng::MessageLog messages{w};
        test::Sent env = test::sent_at(messages, w, "Env", "env");
        eng::GameObject* v = w.instantiate(w.load_prefab(prefab), eng::Vec3(0, 20, 0), eng::quat_identity);
        ASSERT_NE(v, nullptr);
        const bool heli = v->get_component<eng::Figure>()->kind == "helicopter";
        EXPECT_EQ(v->get_component<eng::Figure>()->kind, heli ? "helicopter" : "vehicle");
        ASSERT_EQ(w.count_with_tag(eng::Name("Enemy")), 1);
        r.step();

        w.send_message(*v, k.message, k.amount);
        // The second hit lands in the same frame, while the wreck still exists. If a dead vehicle
        // reacted again, env would count two calls and the destroyed count would be 2.
        w.send_message(*v, k.message, k.amount);
        // No frame is stepped before this check, so the tag must go while the message is handled.
        // The wave manager holds a wave back while an "Enemy" object is left.
        EXPECT_EQ(w.count_with_tag(eng::Name("Enemy")), 0) << prefab;
        EXPECT_EQ(env.count("CheckForWaves"), 1) << prefab;
        EXPECT_EQ(GameManager::heli_destroyed, heli ? 1 : 0);
        EXPECT_EQ(GameManager::humvee_destroyed, heli ? 0 : 1);
        EXPECT_EQ(v->get_component<eng::Figure>()->pose, "dead");
        // The wreck is followed through an ObjectRef because the raw pointer v must not be used
        // once the object has been removed.
        eng::ObjectRef wreck = v->ref();
        r.step_seconds(6.0);
        EXPECT_FALSE(wreck.alive());
    }
}

// The rows with 0.0f kill whatever the amount. The two damage rows have to stay large enough for
// the authored health of both prefabs.
INSTANTIATE_TEST_SUITE_P(ByWhatHitsIt, VehicleKills,
                         ::testing::Values(Kill{"explode_barrel", 0.0f},    // a rocket
                                           Kill{"TakeDamage", 1000.0f},     // a blast
                                           Kill{"damage_is", 1500.0f},      // a barrel close by
                                           Kill{"die_with_air_strike", 0.0f}));

TEST(VehicleDamage, WoundsAddUpAndNonsenseIsIgnored) {
    eng::Runner r;
    eng::GameObject* v = r.world().instantiate(r.world().load_prefab("vehicles/humvee_minimal"));
    auto* vehicle = v->get_component<minimal_vehicle>();
    const int full = vehicle->health;
    r.world().send_message(*v, "damage_is", 50);
    r.world().send_message(*v, "damage_is", std::numeric_limits<float>::infinity());
    // Health is compared with the value read at the start, so the authored number may change. Only
    // the 50 is taken off; the infinite amount costs nothing and is logged instead.
    EXPECT_EQ(vehicle->health, full - 50);
    EXPECT_TRUE(r.log().contains("not a number"));
    EXPECT_TRUE(v->compare_tag(eng::Name("Enemy")));
    r.world().send_message(*v, "set_spawn_id", 2);
    EXPECT_EQ(vehicle->spawn_id, 2);
}

}  // namespace
