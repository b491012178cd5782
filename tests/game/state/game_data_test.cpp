// game_data: the selected weapon number with its first-use default, the
// per-weapon upgrade levels read from the store on every call, and the
// singleton rules that find, repair or create the one game_data.
#include <gtest/gtest.h>

#include "engine/platform/store.h"
#include "engine/runner.h"
#include "game/mission/game_manager.h"
#include "game/state/game_data.h"
#include "game/state/read_date.h"
#include "game/state/read_date_starter.h"
#include "game/menus/main_menu_controller.h"

namespace {

struct GameData : ::testing::Test {
    eng::Runner r;
    eng::Store& store = r.store();
    game_data& data = *game_data::Instance();
};

TEST_F(GameData, WeaponNumberIsOneOnAFreshInstallAndTheKeyIsWritten) {
    ASSERT_FALSE(store.has_key("weapon_sel_1"));
    EXPECT_EQ(data.get_ist_weapon_no(), 1);
    EXPECT_TRUE(store.has_key("weapon_sel_1"));
    EXPECT_EQ(store.get_int("weapon_sel_1"), 1);
}

TEST_F(GameData, StoredWeaponNumberIsKeptEvenWhenNotPositive) {
    store.set_int("weapon_sel_1", 3);
    EXPECT_EQ(data.get_ist_weapon_no(), 3);
    data.set_ist_weapon_no(0);
    EXPECT_EQ(data.get_ist_weapon_no(), 0);  // the mission bootstrap repairs it, not game_data
    EXPECT_EQ(store.get_int("weapon_sel_1"), 0);
}

TEST_F(GameData, UpgradeLevelsOfTheSelectedWeapon) {
    struct Stat {
        const char* suffix;
        int (*get)(game_data&);
    };
    const Stat stats[] = {{"clipsize", [](game_data& d) { return d.get_ist_clipsize(); }},
                          {"health", [](game_data& d) { return d.get_ist_health(); }},
                          {"damage", [](game_data& d) { return d.get_ist_damage(); }}};
    for (const Stat& s : stats) {
        SCOPED_TRACE(s.suffix);
        data.set_ist_weapon_no(3);
        EXPECT_EQ(s.get(data), 1);  // no upgrade row has written weapon 3's level yet
        store.set_int(std::string("weapon_1_") + s.suffix, 3);
        EXPECT_EQ(s.get(data), 1);  // weapon 1's level is not weapon 3's
        store.set_int(std::string("weapon_3_") + s.suffix, 2);
        EXPECT_EQ(s.get(data), 2);
        data.set_ist_weapon_no(1);  // re-read on every call, never cached
        EXPECT_EQ(s.get(data), 3);
        store.set_int(std::string("weapon_3_") + s.suffix, 0);
        data.set_ist_weapon_no(3);
        EXPECT_EQ(s.get(data), 0);  // a stored 0 is a value, not a missing key
    }
    EXPECT_FALSE(store.has_key("weapon_3_stability"));
}

TEST_F(GameData, LevelOfAFirstUseWeaponWritesOnlyTheWeaponKey) {
    EXPECT_EQ(data.get_ist_damage(), 1);
    EXPECT_TRUE(store.has_key("weapon_sel_1"));
    EXPECT_FALSE(store.has_key("weapon_1_damage"));
}

// ---------------------------------------------------------------- the singleton

struct GameDataSingleton : ::testing::Test {
    eng::Runner r;
    eng::World& w = r.world();
    game_data& placed(const char* name) { return w.create_object(name).add_component<game_data>(); }
};

TEST_F(GameDataSingleton, OneInTheSceneIsKeptAndRenamed) {
    game_data& mine = placed("WeaponState");
    EXPECT_EQ(game_data::Instance(), &mine);
    EXPECT_EQ(mine.game_object().name(), "game_data");
    EXPECT_NE(mine.game_object().scene(), 0);  // it stays with its scene
    EXPECT_EQ(game_data::Instance(), &mine);
    EXPECT_EQ(r.log().count(eng::LogLevel::error), 0);
}

TEST_F(GameDataSingleton, TwoInTheSceneAreBothDestroyedAndAFreshOneIsMade) {
    eng::ObjectRef a = placed("A").game_object().ref();
    eng::ObjectRef b = placed("B").game_object().ref();
    game_data* fresh = game_data::Instance();
    EXPECT_EQ(r.log().count_containing(
                  "You have more than one game_data in the scene. You only need 1, it's a singleton!"),
              1);
    r.step(1);
    EXPECT_FALSE(a.alive());
    EXPECT_FALSE(b.alive());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(game_data::Instance(), fresh);
    EXPECT_EQ(fresh->game_object().name(), "game_data");
    EXPECT_EQ(fresh->game_object().scene(), 0);
}

TEST_F(GameDataSingleton, InactiveOnesAreNotFound) {
    game_data& hidden = placed("Hidden");
    hidden.game_object().set_active(false);
    game_data* found = game_data::Instance();
    EXPECT_NE(found, &hidden);
    EXPECT_EQ(hidden.game_object().name(), "Hidden");
    EXPECT_EQ(r.log().count(eng::LogLevel::error), 0);
}

TEST_F(GameDataSingleton, NoneMakesAnObjectThatSurvivesSceneChanges) {
    game_data* made = game_data::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->game_object().name(), "game_data");
    made->ist_damage = 3;  // the weapon screen's choice, carried into the mission
    eng::Ref<game_data> ref(made);
    ASSERT_TRUE(r.load("1"));
    r.step(1);
    ASSERT_TRUE(ref.alive());
    EXPECT_EQ(game_data::Instance(), ref.get());
    EXPECT_EQ(game_data::Instance()->ist_damage, 3);
    EXPECT_EQ(w.find_object_of_type<game_data>(), ref.get());
}

TEST_F(GameDataSingleton, OnePlacedInASceneDiesWithItAndTheNextAccessMakesANewOne) {
    ASSERT_TRUE(r.load("1"));
    // The mission scene asked for game_data: no scene copy existed, so one was made for the run.
    eng::Ref<game_data> run_copy(game_data::Instance());
    eng::destroy(run_copy->game_object());
    game_data& in_scene = placed("InScene");
    eng::Ref<game_data> scene_copy(game_data::Instance());
    EXPECT_EQ(scene_copy.get(), &in_scene);
    ASSERT_TRUE(r.load("1"));
    EXPECT_FALSE(scene_copy.alive());
    game_data* next = game_data::Instance();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->game_object().scene(), 0);
}

TEST_F(GameDataSingleton, SettingTheInstance) {
    game_data& a = placed("A");
    eng::GameObject& other = w.create_object("Other");
    game_data::set_Instance(&a);
    EXPECT_EQ(game_data::Instance(), &a);
    game_data& b = placed("B");
    game_data::set_Instance(&b);
    EXPECT_EQ(game_data::Instance(), &b);
    // Anything that is not a game_data empties the slot; the next access looks again (and finds two).
    game_data::set_Instance(&other.add_component<game_data>());
    game_data::set_Instance(nullptr);
    game_data::Instance();
    EXPECT_EQ(r.log().count_containing("more than one game_data"), 1);
}

TEST(StateStatics, EveryRunnerStartsFromProgramStartValues) {
    {
        eng::Runner r;
        game_data::is_game_end = true;
        read_date::dev_release = true;
        read_date_starter::dev_release = true;
        main_menu_controller::ignore_country = true;
        game_data::Instance()->ist_damage = 3;
    }
    eng::Runner r;
    EXPECT_FALSE(game_data::is_game_end);
    EXPECT_FALSE(read_date::dev_release);
    EXPECT_FALSE(read_date_starter::dev_release);
    EXPECT_FALSE(main_menu_controller::ignore_country);
    EXPECT_EQ(game_data::Instance()->ist_damage, 1);  // a new run, a new game_data
}

}  // namespace
