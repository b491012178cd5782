// Enemy vehicles and drop-in enemies: the rocket budget of a mission, vehicle
// waves within the quotas, start points taken in turn, and the Spawner that tops
// up the "Enemy" objects every 20 seconds.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/platform/store.h"
#include "game/enemies/enemy_spawner.h"
#include "game/enemies/spawner.h"
#include "game/mission/game_manager.h"
#include "game/mission/in_game_gui.h"
#include "game/common/run_state.h"
#include "game/weapons/gun.h"
#include "waves_fixture.h"

namespace {

const char* heli_json = R"({"name": "TestHeli", "tag": "Enemy"})";
const char* humvee_json = R"({"name": "TestHumvee", "tag": "Enemy"})";

std::string spawner_json(const std::string& helis, const std::string& humvees, const std::string& waves) {
    return R"({"name": "VehicleSpawner", "components": [{"type": "enemy_spawner", "fields": {
        "number_of_waves": )" + waves + R"(, "number_of_helis": )" + helis + R"(, "number_of_humvees": )" + humvees +
           R"(, "max_number_of_waves": [0, 12], "min_enemies": 0}}]})";
}

struct Vehicles : ::testing::Test {
    eng::Runner r;
    eng::World& w = r.world();
    eng::MessageLog messages{w};

    enemy_spawner* make_spawner(const std::string& helis, const std::string& humvees, const std::string& waves) {
        eng::PrefabRef p = test::prefab(r, "spawner", spawner_json(helis, humvees, waves).c_str());
        eng::GameObject* o = p ? w.instantiate(p) : nullptr;
        enemy_spawner* s = o ? o->get_component<enemy_spawner>() : nullptr;
        if (s) {  // the templates are first needed on the spawner's first frame
            s->heli_prefab = test::prefab(r, "heli", heli_json);
            s->humvee_prefab = test::prefab(r, "humvee", humvee_json);
        }
        return s;
    }
    void start_points(const char* tag, int n) {
        eng::GameObject& holder = test::object_at(w, tag, tag);
        for (int i = 0; i < n; ++i)
            w.create_object("Point", &holder).transform().set_position(eng::Vec3(100.0f * i, 30.0f, 0.0f));
    }
    void clear_vehicles() {
        std::vector<eng::ObjectRef> all;
        w.find_all_with_tag(eng::Name("Enemy"), all);
        for (const eng::ObjectRef& v : all) v->set_tag(eng::Name("Untagged"));
    }
};

TEST_F(Vehicles, EachWaveSendsOneOfEachAndTheLastSendsWhatRemains) {
    GameManager::level_no = 1;
    start_points("heli_spawn_pos", 2);
    start_points("humvee_spawn_pos", 3);
    ASSERT_TRUE(make_spawner("[0, 2]", "[0, 3]", "[0, 2]"));

    r.step(4);
    EXPECT_EQ(test::count_named(w, "TestHeli"), 0);  // no look before the fifth frame
    r.step(3);
    EXPECT_EQ(test::count_named(w, "TestHeli"), 1);
    EXPECT_EQ(test::count_named(w, "TestHumvee"), 1);
    r.step(20);
    EXPECT_EQ(test::count_named(w, "TestHeli"), 1);  // the vehicles are still about

    clear_vehicles();
    r.step(3);
    EXPECT_EQ(test::count_named(w, "TestHeli"), 2);
    EXPECT_EQ(test::count_named(w, "TestHumvee"), 3);

    clear_vehicles();
    r.step(30);  // the quotas are used up
    EXPECT_EQ(test::count_named(w, "TestHeli"), 2);
    EXPECT_EQ(test::count_named(w, "TestHumvee"), 3);
}

TEST_F(Vehicles, VehiclesTakeTheStartPointsInTurnAndAreToldTheirNumber) {
    GameManager::level_no = 1;
    start_points("humvee_spawn_pos", 3);
    ASSERT_TRUE(make_spawner("[0, 0]", "[0, 3]", "[0, 1]"));
    r.step(7);

    std::vector<int> ids;
    std::vector<float> xs;
    w.for_each_object([&](eng::GameObject& o) {
        if (o.name() != "TestHumvee") return;
        const std::vector<const eng::RecordedMessage*> told = messages.to(o, "set_spawn_id");
        ASSERT_FALSE(told.empty());
        ids.push_back(static_cast<int>(told.back()->arg.number()));
        xs.push_back(o.transform().position().x);
    });
    ASSERT_EQ(ids.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(ids[k], (ids[0] + k) % 3);
        EXPECT_FLOAT_EQ(xs[k], 100.0f * ids[k]);  // each stands on the point it was told
    }
}

struct Budget {
    int mission;
    int saved_missiles;  // -1: never stored
    int max_rockets;
    int hud_total;
    bool logged;
};

class RocketBudget : public ::testing::TestWithParam<Budget> {};

TEST_P(RocketBudget, QuotasAndSavedMissilesMakeTheMissionsRockets) {
    const Budget b = GetParam();
    eng::Runner r;
    if (b.saved_missiles >= 0) r.store().set_int("saved_missiles", b.saved_missiles);
    eng::GameObject& hud = test::object_at(r.world(), "HUD", "ingamegui");
    InGameGUI& gui = hud.add_component<InGameGUI>();
    GameManager::level_no = b.mission;
    eng::PrefabRef p = test::prefab(r, "spawner", spawner_json("[9, 1, 2]", "[9, 1, 3]", "[1, 1, 1]").c_str());
    ASSERT_TRUE(p);
    enemy_spawner* s = r.world().instantiate(p)->get_component<enemy_spawner>();

    EXPECT_EQ(enemy_spawner::max_rockets, b.max_rockets);
    EXPECT_EQ(gui.total_level_rockets, b.hud_total);
    EXPECT_EQ(s->level_no, b.mission == 0 ? 1 : b.mission);
    EXPECT_TRUE(r.store().has_key("saved_missiles"));
    EXPECT_EQ(r.log().contains("problem is with the level number and array in enemy_spawner"), b.logged);
}

INSTANTIATE_TEST_SUITE_P(Missions, RocketBudget,
                         ::testing::Values(Budget{1, 4, 6, 2, false},   // quotas 1 + 1, 4 saved
                                           Budget{0, -1, 2, 2, false},  // mission 0 plays as mission 1
                                           Budget{2, 0, 5, 5, false},
                                           Budget{7, 1, 4, 3, true}));  // no quotas: 3

// Mission content may hold tables shorter than the campaigns (31 entries for the first one): a
// mission past them gets one line naming the short tables and plays on the defaults.
TEST(ShortTables, AMissionPastTheTablesIsSaidOnceAndPlaysOnTheDefaults) {
    struct Case {
        int mission;
        const char* line;  // empty: nothing to say
    };
    for (const Case& c : {Case{2, ""}, Case{45, "has no entry for mission 45 in number_of_waves, number_of_helis, "
                                                "number_of_humvees, max_number_of_waves"}}) {
        SCOPED_TRACE(c.mission);
        eng::Runner r;
        test::object_at(r.world(), "HUD", "ingamegui").add_component<InGameGUI>();
        GameManager::level_no = c.mission;
        std::string tables = "[0";
        for (int i = 1; i <= 30; ++i) tables += ", 1";
        tables += "]";
        const std::string json = R"({"name": "VehicleSpawner", "components": [{"type": "enemy_spawner", "fields": {
            "number_of_waves": )" + tables + R"(, "number_of_helis": )" + tables + R"(, "number_of_humvees": )" +
                                 tables + R"(, "max_number_of_waves": )" + tables + R"(, "min_enemies": 0}}]})";
        eng::PrefabRef p = test::prefab(r, "spawner", json.c_str());
        ASSERT_TRUE(p);
        enemy_spawner* s = r.world().instantiate(p)->get_component<enemy_spawner>();
        r.step(10);
        const bool short_tables = *c.line != '\0';
        EXPECT_EQ(r.log().count(eng::LogLevel::warning), short_tables ? 1 : 0);
        if (short_tables) {
            EXPECT_EQ(r.log().count_containing(c.line), 1);
        }
        EXPECT_EQ(enemy_spawner::max_rockets, short_tables ? enemy_spawner::fallback_rockets : 2);
        EXPECT_EQ(s->max_waves, short_tables ? 0 : 1);
        EXPECT_FALSE(s->owes_vehicles() && short_tables);  // a missing quota sends nothing
    }
}

// The mission's rockets are the launcher's for this mission, whatever the bought stock: the
// budget, and one more for each enemy vehicle the mission places itself. Without them a
// fresh player could not bring down a single vehicle, and the mission would never end.
TEST(VehicleSpawnerLauncher, TheLauncherGetsTheBudgetAndARocketForEachPlacedVehicle) {
    eng::Runner r;
    GameManager::level_no = 2;
    test::object_at(r.world(), "Gunship", "Enemy");
    eng::PrefabRef p = test::prefab(r, "spawner", spawner_json("[0, 0, 2]", "[0, 0, 1]", "[1, 1, 1]").c_str());
    ASSERT_TRUE(p);
    r.world().instantiate(p);
    EXPECT_EQ(run::mission_rockets, 3);  // given when the spawner wakes
    r.step();
    EXPECT_EQ(run::mission_rockets, 4);  // the placed gunship counted on its first frame
    EXPECT_EQ(Gun::rockets_available(), 4);
    EXPECT_EQ(r.store().get_int("rocket_count"), 0);  // the stock is not touched
}

TEST(VehicleSpawnerHud, AMissingHudIsLoggedAndTheBudgetStillCounts) {
    eng::Runner r;
    GameManager::level_no = 1;
    eng::PrefabRef p = test::prefab(r, "spawner", spawner_json("[0, 1]", "[0, 1]", "[0, 1]").c_str());
    ASSERT_TRUE(r.world().instantiate(p));
    EXPECT_TRUE(r.log().contains("enemy spawner::: issue in finding ingamegui script"));
    EXPECT_EQ(enemy_spawner::max_rockets, 2);
}

// ---------------------------------------------------------------- Spawner

TEST(DropInSpawner, TopsUpTheEnemiesEveryTwentySecondsAroundItself) {
    eng::Runner r;
    eng::World& w = r.world();
    eng::PrefabRef drop = test::prefab(r, "drop", R"({"name": "Drop", "tag": "Enemy"})");
    eng::GameObject& holder = test::object_at(w, "Holder", "");
    eng::GameObject& o = test::object_at(w, "Spawner", "", eng::Vec3(50.0f, 2.0f, -10.0f));
    Spawner& s = o.add_component<Spawner>();
    s.ObjectSpawn = drop;
    s.ObjectCount = 2.0f;
    s.Radiun = 3;
    s.parent = holder.ref();

    r.step_seconds(19.9);
    EXPECT_EQ(w.count_with_tag(eng::Name("Enemy")), 0);
    r.step_seconds(0.2);
    ASSERT_EQ(w.count_with_tag(eng::Name("Enemy")), 1);
    r.step_seconds(19.7);
    EXPECT_EQ(w.count_with_tag(eng::Name("Enemy")), 1);
    r.step_seconds(0.3);
    EXPECT_EQ(w.count_with_tag(eng::Name("Enemy")), 2);
    r.step_seconds(45.0);
    EXPECT_EQ(w.count_with_tag(eng::Name("Enemy")), 2);  // enough of them

    std::vector<eng::ObjectRef> drops;
    w.find_all_with_tag(eng::Name("Enemy"), drops);
    for (const eng::ObjectRef& d : drops) {
        const eng::Vec3 at = d->transform().position();
        EXPECT_FLOAT_EQ(at.y, 22.0f);
        EXPECT_LE(std::abs(at.x - 50.0f), 3.0f);
        EXPECT_LE(std::abs(at.z + 10.0f), 3.0f);
        EXPECT_EQ(d->transform().parent(), &holder);
        const float scale = d->transform().local_scale().x;
        EXPECT_GE(scale, 5.0f);
        EXPECT_LE(scale, 19.0f);
        EXPECT_EQ(scale, std::floor(scale));
    }
}

}  // namespace
