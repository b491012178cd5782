// The wave manager: a wave is released only when no kit soldier, no enemy and no
// soldier still to come from a kit spawner is left; the radio speaks from the
// second wave on; after the last wave every call reports the mission won.
#include <gtest/gtest.h>

#include "engine/describe.h"
#include "game/ai_kit/ai_spawn_manager.h"
#include "game/enemies/enemy_spawner.h"
#include "game/enemies/wave_manager.h"
#include "game/common/array_start_pos.h"
#include "game/common/living_soldiers.h"
#include "game/mission/game_manager.h"
#include "waves_fixture.h"

namespace {

struct Waves : ::testing::Test {
    eng::Runner r;
    eng::World& w = r.world();
    eng::MessageLog messages{w};
    test::Sent hud = test::sent_at(messages, w, "HUD", "ingamegui");
    test::Sent voice = test::sent_at(messages, w, "Voice", "interactive_sound");
    eng::GameObject& env = test::object_at(w, "Env", "env");
    Wave_manager& waves = env.add_component<Wave_manager>();
    std::vector<eng::GameObject*> soldiers;  // one kit soldier in each wave

    void SetUp() override {
        for (int i = 0; i < 2; ++i) {
            eng::GameObject& group = w.create_object("Wave" + std::to_string(i), &env);
            eng::GameObject& soldier = w.create_object("Kit" + std::to_string(i), &group);
            soldier.set_tag(eng::Name("AI"));
            soldiers.push_back(&soldier);
            group.set_active(false);
            waves.wave.push_back(group.ref());
        }
    }
    bool released(int i) const { return soldiers[i]->active_in_hierarchy(); }
    void kill(int i) { soldiers[i]->set_tag(eng::Name("dead_soldier")); }
    void check() { w.send_message(env, "CheckForWaves"); }
};

TEST_F(Waves, TheNextWaveComesOnlyWhenNoKitSoldierAndNoEnemyIsLeft) {
    w.send_message(env, "enable_next_wave");  // the start button
    ASSERT_TRUE(released(0));
    EXPECT_EQ(voice.count("play_wave_sound"), 0);  // the first wave comes silently

    check();
    EXPECT_FALSE(released(1));  // the kit soldier of wave 1 still lives

    eng::GameObject& humvee = test::object_at(w, "Humvee", "Enemy");
    kill(0);
    check();
    EXPECT_FALSE(released(1));  // a vehicle is still about

    humvee.set_tag(eng::Name("Untagged"));
    check();
    EXPECT_TRUE(released(1));
    EXPECT_EQ(voice.count("play_wave_sound"), 1);
    EXPECT_EQ(hud.count("Mission_Success"), 0);
    EXPECT_FALSE(GameManager::waves_completed);
}

TEST_F(Waves, AfterTheLastWaveEveryCallReportsTheMissionWon) {
    w.send_message(env, "enable_next_wave");
    kill(0);
    check();
    check();  // wave 2 lives: nothing
    EXPECT_EQ(hud.count("Mission_Success"), 0);

    kill(1);
    check();
    EXPECT_EQ(hud.count("Mission_Success"), 1);
    EXPECT_TRUE(GameManager::waves_completed);
    check();
    EXPECT_EQ(hud.count("Mission_Success"), 2);
    EXPECT_EQ(voice.count("play_wave_sound"), 1);
}

// The game's own soldiers end no wave, but while one of them still shoots the mission is not won:
// the win after the last wave waits until no soldier of either family is left, and then comes
// by itself within a few frames. A static environment does not wait for its enemies.
TEST_F(Waves, TheWinAfterTheLastWaveWaitsForTheGameOwnSoldiers) {
    struct Case {
        const char* name;
        bool is_static;
        int success_while_alive;
    };
    for (const Case c : {Case{"an ordinary mission", false, 0}, Case{"a static environment", true, 1}}) {
        SCOPED_TRACE(c.name);
        eng::Runner run;
        eng::World& world = run.world();
        eng::MessageLog messages{world};
        test::Sent gui = test::sent_at(messages, world, "HUD", "ingamegui");
        eng::GameObject& environment = test::object_at(world, "Env", "env");
        environment.add_component<array_start_pos>().is_static = c.is_static;
        Wave_manager& manager = environment.add_component<Wave_manager>();
        eng::GameObject& patrol = test::object_at(world, "Patrol", "enemy_soldier");
        eng::GameObject& group = world.create_object("Wave", &environment);
        eng::GameObject& kit = world.create_object("Kit", &group);
        kit.set_tag(eng::Name("AI"));
        group.set_active(false);
        manager.wave.push_back(group.ref());
        world.send_message(environment, "enable_next_wave");
        kit.set_tag(eng::Name("dead_soldier"));
        world.send_message(environment, "CheckForWaves");
        run.step(30);
        EXPECT_EQ(gui.count("Mission_Success"), c.success_while_alive);
        EXPECT_EQ(common::soldiers_alive(), 1);

        patrol.set_tag(eng::Name("dead_soldier"));
        run.step(Wave_manager::win_check_frames);
        EXPECT_EQ(gui.count("Mission_Success"), 1);
        EXPECT_TRUE(GameManager::waves_completed);
        run.step(30);
        EXPECT_EQ(gui.count("Mission_Success"), 1);  // reported once
    }
}

TEST_F(Waves, AKitSpawnerWithSoldiersStillToComeHoldsTheWaveAndTheWinBack) {
    eng::PrefabRef kit = test::prefab(r, "kit_stub", R"({"name": "KitStub", "tag": "AI"})");
    eng::GameObject& spawner_object = test::object_at(w, "KitSpawner", "");
    auto& spawner = spawner_object.add_component<Korvane::AISpawnManager>();
    spawner.AI = kit;
    spawner.how_much_enemies = 2;
    spawner.isSpawn = true;
    ASSERT_TRUE(spawner.has_soldiers_to_produce());

    w.send_message(env, "enable_next_wave");  // the start is not held back
    ASSERT_TRUE(released(0));
    kill(0);
    check();
    EXPECT_FALSE(released(1));

    spawner.set_enabled(false);  // a switched-off spawner sends no one
    check();
    EXPECT_TRUE(released(1));

    spawner.set_enabled(true);
    kill(1);
    check();
    EXPECT_EQ(hud.count("Mission_Success"), 0);
    spawner.counter_for_enemies = 2;  // it has sent all of its soldiers
    check();
    EXPECT_EQ(hud.count("Mission_Success"), 1);
}

TEST_F(Waves, AnEmptyWaveEntryStopsTheSequenceAndShowEnemySkipsTheChecks) {
    waves.wave.insert(waves.wave.begin() + 1, eng::ObjectRef());
    w.send_message(env, "enable_next_wave");
    kill(0);
    check();
    check();
    EXPECT_FALSE(released(1));
    EXPECT_EQ(hud.count("Mission_Success"), 0);

    waves.wave_count = 2;
    soldiers[0]->set_tag(eng::Name("AI"));  // someone still lives: show_enemy does not care
    w.send_message(env, "show_enemy");
    EXPECT_TRUE(released(1));
    EXPECT_EQ(voice.count("play_wave_sound"), 0);
    EXPECT_EQ(waves.wave_count, 3);
}

// The vehicles a mission's spawner still owes come once the soldiers are down; the win waits
// for them and for their wrecks, instead of ending the mission before they are ever met.
TEST_F(Waves, TheWinWaitsForTheVehiclesTheSpawnerStillOwes) {
    GameManager::level_no = 1;
    enemy_spawner& spawner = w.create_object("VehicleSpawner").add_component<enemy_spawner>();
    spawner.number_of_waves = {0, 1};
    spawner.number_of_helis = {0, 1};
    spawner.number_of_humvees = {0, 0};
    spawner.heli_prefab = test::prefab(r, "heli", R"({"name": "TestHeli", "tag": "Enemy"})");
    test::object_at(w, "heli_spawn_pos", "heli_spawn_pos");
    w.send_message(env, "enable_next_wave");
    w.send_message(env, "enable_next_wave");
    kill(0);
    kill(1);
    check();
    EXPECT_EQ(hud.count("Mission_Success"), 0);  // the helicopter has not come yet

    ASSERT_TRUE(r.step_until([&] { return w.count_with_tag(eng::Name("Enemy")) == 1; }, 30));
    check();
    EXPECT_EQ(hud.count("Mission_Success"), 0);  // it is about
    std::vector<eng::ObjectRef> heli;
    w.find_all_with_tag(eng::Name("Enemy"), heli);
    heli[0]->set_tag(eng::Name("Untagged"));  // brought down
    check();
    EXPECT_EQ(hud.count("Mission_Success"), 1);
}

// A route helicopter asks for the next wave at every way-point of its loop, long after the
// last wave is out: that is no fault and fills no log. A hole in the list still is one.
TEST_F(Waves, ShowEnemyPastTheLastWaveIsQuietAndAHoleIsReported) {
    for (std::size_t i = 0; i < waves.wave.size() + 3; ++i) w.send_message(env, "show_enemy");
    EXPECT_EQ(waves.wave_count, static_cast<int>(waves.wave.size()));
    EXPECT_EQ(r.log().count(eng::LogLevel::warning), 0);

    waves.wave.push_back(eng::ObjectRef());
    w.send_message(env, "show_enemy");
    EXPECT_TRUE(r.log().contains("show_enemy has no wave"));
}

TEST(WavesWithout, AnEnvironmentWithoutWavesIsWonAtTheStart) {
    eng::Runner r;
    eng::MessageLog messages{r.world()};
    test::Sent hud = test::sent_at(messages, r.world(), "HUD", "ingamegui");
    eng::GameObject& env = test::object_at(r.world(), "Env", "env");
    env.add_component<Wave_manager>();
    r.world().send_message(env, "enable_next_wave");
    EXPECT_EQ(hud.count("Mission_Success"), 1);
}

TEST(WaveTowers, TowersTakeConsecutivePlacesFromARandomOneAndWrap) {
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        eng::Runner r(eng::RunnerOptions{.seed = seed});
        eng::World& w = r.world();
        eng::PrefabRef tower = test::prefab(r, "tower", R"({"name": "Tower", "tag": "tower"})");
        eng::GameObject& env = test::object_at(w, "Env", "env");
        Wave_manager& waves = env.add_component<Wave_manager>();
        waves.tower_pos.clear();
        for (int i = 0; i < 3; ++i)
            waves.tower_pos.push_back(test::object_at(w, "Place", "", eng::Vec3(10.0f * i, 0, 0)).ref());
        waves.tower = {tower, eng::PrefabRef(), tower, tower};  // an empty template takes no place
        r.step();

        std::vector<eng::ObjectRef> towers;
        w.find_all_with_tag(eng::Name("tower"), towers);
        ASSERT_EQ(towers.size(), 3u);
        const int first = static_cast<int>(towers[0]->transform().position().x / 10.0f);
        for (int k = 0; k < 3; ++k)
            EXPECT_FLOAT_EQ(towers[k]->transform().position().x, 10.0f * ((first + k) % 3)) << "seed " << seed;
    }
}

}  // namespace
