// The kit spawn manager: its cadence and count, the switch that keeps it off,
// what the wave check reads from it, and the places it hands each soldier.
#include <gtest/gtest.h>

#include "game/ai_kit/ai_spawn_manager.h"
#include "kit_fixture.h"

namespace {

// A level with one spawn manager in it, fully set up before it starts to run. The level is
// declared first because the constructor takes the world and both distributors from it.
struct SpawnRun {
    kit_test::Level l;
    Korvane::AISpawnManager* spawner = nullptr;

    SpawnRun(float start_time, int count, float interval = 2.0f) {
        // The object is made dormant and woken only in the last line, so the manager finds its
        // prefab, times, count and places already filled in when it starts.
        eng::GameObject& o = l.w.create_dormant("Spawner", nullptr);
        o.transform().set_position({0, 0, -10});
        spawner = &o.add_component<Korvane::AISpawnManager>();
        spawner->AI = l.w.load_prefab("enemies/kit_soldier_smg");
        spawner->startTime = start_time;
        spawner->how_much_enemies = count;
        spawner->interval = interval;
        spawner->shape = Korvane::SpawnShape::Circle;
        spawner->radius = 3.0f;
        spawner->patrolling_distributor = eng::Ref<wandering_pos_distributor>(l.wander);
        spawner->attacking_disttributor = eng::Ref<attacking_pos_distributor>(l.attack);
        l.w.wake(o);
    }
    int soldiers() { return l.w.count_with_tag(eng::Name("AI")); }
};

TEST(KitSpawn, ThreeSoldiersAtTwoFourAndSixSecondsThenNoMore) {
    SpawnRun s(0.0f, 3);
    struct Sample {
        double at;  // seconds since the manager's first frame
        int soldiers;
    };
    // step_seconds takes a duration, not a point in time, so each pass steps only the difference
    // from the last sample, and the samples must be in rising order. They lie 0.1 s either side of
    // 2, 4 and 6 s; the one at 12 s shows that no fourth soldier follows.
    double now = 0.0;
    for (const Sample c : {Sample{1.9, 0}, Sample{2.1, 1}, Sample{3.9, 1}, Sample{4.1, 2}, Sample{5.9, 2},
                           Sample{6.1, 3}, Sample{12.0, 3}}) {
        s.l.r.step_seconds(c.at - now);
        now = c.at;
        EXPECT_EQ(s.soldiers(), c.soldiers) << "at " << c.at << " s";
    }
    EXPECT_EQ(s.spawner->counter_for_enemies, 3);
    EXPECT_FALSE(s.spawner->has_soldiers_to_produce());
}

TEST(KitSpawn, DefaultStartTimeSpawnsNothingAndHasNothingToProduce) {
    SpawnRun s(-1.0f, 3);
    // Asked before any frame has run: a negative start time alone is enough for the answer,
    // although the count is 3.
    EXPECT_FALSE(s.spawner->has_soldiers_to_produce());
    s.l.r.step_seconds(10.0);
    EXPECT_EQ(s.soldiers(), 0);
}

TEST(KitSpawn, HasSoldiersToProduceUntilTheCountIsReachedOrItIsDisabled) {
    SpawnRun s(0.0f, 2);
    EXPECT_TRUE(s.spawner->has_soldiers_to_produce());
    // With an interval of 2 s, one of the two soldiers is out at 2.5 s. No time passes while the
    // manager is disabled, so the next 2 s lead to 4.5 s, past the second spawn at 4 s.
    s.l.r.step_seconds(2.5);
    EXPECT_TRUE(s.spawner->has_soldiers_to_produce());
    s.spawner->set_enabled(false);
    EXPECT_FALSE(s.spawner->has_soldiers_to_produce());
    s.spawner->set_enabled(true);
    s.l.r.step_seconds(2.0);
    EXPECT_FALSE(s.spawner->has_soldiers_to_produce());
}

TEST(KitSpawn, SoldiersGetTheSharedPlacesAndAppearInsideTheCircle) {
    SpawnRun s(0.0f, 2, 0.5f);
    // Spawns fall at 0.5 and 1.0 s, so the first soldier has had about 0.7 s to walk and the
    // second 0.2 s.
    s.l.r.step_seconds(1.2);
    std::vector<eng::ObjectRef> soldiers;
    s.l.w.find_all_with_tag(eng::Name("AI"), soldiers);
    ASSERT_EQ(soldiers.size(), 2u);
    for (const eng::ObjectRef& ref : soldiers) {
        auto& b = kit_test::brain(*ref);
        EXPECT_EQ(b.attackin_pos_distributor.get(), s.l.attack);
        EXPECT_GE(b.my_id_is, 0);  // asked for its first wander place
        const eng::Vec3 p = ref->transform().position();
        // Height is dropped from the distance, which is measured from the spawner's own place at z
        // = -10.
        EXPECT_LE(eng::distance({p.x, 0, p.z}, {0, 0, -10}), 3.0f + 1.5f);  // plus what it walked
    }
    EXPECT_TRUE(s.l.wander->is_locked(0) && s.l.wander->is_locked(1));
}

TEST(KitSpawn, RestartFreesEveryPlaceAndSpawnsAgain) {
    SpawnRun s(0.0f, 1, 0.5f);
    s.l.r.step_seconds(1.0);
    ASSERT_TRUE(s.l.wander->is_locked(0));
    // The place must be free as soon as the call returns, before another frame runs. The first
    // soldier stays in the world, so the new one brings the total to 2 even though the count is 1.
    s.spawner->unlimited_spwan();
    EXPECT_FALSE(s.l.wander->is_locked(0));
    s.l.r.step_seconds(1.0);
    EXPECT_EQ(s.soldiers(), 2);
}

}  // namespace
