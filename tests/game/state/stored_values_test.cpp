// Stored values the game cannot play with are repaired to their defaults, one warning each,
// as soon as a world gets the store; sound values are left alone; the health formula saturates.
#include "game/state/stored_values.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <unistd.h>

#include "engine/log.h"
#include "engine/runner.h"
#include "game/player/player_damage_controller.h"
#include "game/state/stored_keys.h"

namespace {

using eng::LogCapture;
using eng::LogLevel;
using eng::Store;

// Each case gets its own in-memory store and writes its value by raw name, because the typed keys
// would refuse a float or a string where an int belongs. The repair must leave an int in every
// case, whatever type was written.
TEST(StoredValues, BrokenValuesAreRepairedWithOneWarningEach) {
    struct Case {
        const char* key;
        std::function<void(Store&, const char*)> write;
        int expected;
        bool repaired;
    };
    auto i = [](int v) { return [v](Store& s, const char* k) { s.set_int(k, v); }; };
    auto f = [](float v) { return [v](Store& s, const char* k) { s.set_float(k, v); }; };
    auto text = [](Store& s, const char* k) { s.set_string(k, "lots"); };
    // A whole float such as 154.0f keeps its amount and becomes the int 154, which still counts as
    // a repair because the type changes. Coins of -3.5f, infinity, 1e30f or text fall back to 10,
    // while 0 and INT_MAX are both accepted as they are.
    const std::vector<Case> cases = {
        {"weapon_sel_1", i(99), 1, true},
        {"weapon_sel_1", i(-7), 1, true},
        {"weapon_sel_1", i(0), 1, true},
        {"weapon_sel_1", i(3), 3, false},
        {"total_coins", f(154.0f), 154, true},
        {"total_coins", f(-3.5f), 10, true},
        {"total_coins", f(INFINITY), 10, true},
        {"total_coins", f(1e30f), 10, true},
        {"total_coins", text, 10, true},
        {"total_coins", i(-50), 10, true},
        {"total_coins", i(INT_MAX), INT_MAX, false},
        {"total_coins", i(0), 0, false},
        {"weapon_1_health", i(100000000), 1, true},
        {"weapon_3_damage", i(3), 3, false},
        {"weapon_2_clipsize", i(0), 1, true},
        {"weapons_unlocked_2", i(7), 0, true},
        {"levels_unlocked", i(-1), 1, true},
        {"rocket_count", i(-2), 0, true},
        {"tut", i(8), 8, false},
        {"tut", i(99), 0, true},
    };
    for (const Case& c : cases) {
        auto store = Store::in_memory();
        c.write(*store, c.key);
        // The trace is built before the repair, so a failure shows the value that was written and
        // not the repaired one.
        SCOPED_TRACE(std::string(c.key) + " was " + (store->type_of(c.key) == Store::Type::integer
                                                          ? std::to_string(store->get_int(c.key))
                                                          : std::to_string(store->get_float(c.key))));
        store->set_int("unrelated", -5);
        // The capture starts after the setup writes, just before the repair whose warnings are
        // counted.
        LogCapture capture;
        keys::repair_stored_values(*store);
        EXPECT_EQ(store->type_of(c.key), Store::Type::integer);
        // The fallback -12345 matches no expected value, so a repair that deleted the key would
        // fail here even where 0 is expected.
        EXPECT_EQ(store->get_int(c.key, -12345), c.expected);
        EXPECT_EQ(capture.count(LogLevel::warning), c.repaired ? 1 : 0);
        if (c.repaired) {
            EXPECT_TRUE(capture.contains(std::string("'") + c.key + "'"));
        }
        EXPECT_EQ(store->get_int("unrelated"), -5) << "keys without a rule are left alone";
        EXPECT_FALSE(store->has_key("weapon_2_health")) << "missing keys stay missing";

        keys::set(*store, keys::total_coins, 64);
        EXPECT_EQ(keys::get(*store, keys::total_coins), 64) << "the coins can be written after the repair";
    }
}

TEST(StoredValues, AWorldRepairsItsStoreBeforeAnythingReadsIt) {
    const auto dir = std::filesystem::temp_directory_path() / ("mm_values_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    {
        // This block closes the store before the runner opens the same file.
        auto store = Store::open(dir / "store.db");
        store->set_int("weapon_sel_1", 99);
        store->set_float("total_coins", 154.0f);
        store->set_int("weapon_1_health", 100000000);
    }
    {
        eng::RunnerOptions options;
        options.data_dir = dir;
        eng::Runner runner(options);
        // One warning for each of the three values written above: the weapon 99, the float coins
        // and the health 100000000.
        EXPECT_EQ(runner.log().count(LogLevel::warning), 3);
        EXPECT_EQ(keys::get(runner.store(), keys::weapon_sel), 1);
        EXPECT_EQ(keys::get(runner.store(), keys::total_coins), 154);
        keys::set(runner.store(), keys::total_coins, 154 + 64);  // a reward is taken again
    }
    // The runner is gone by now, so this reads what was saved: 154 + 64 = 218.
    auto store = Store::open(dir / "store.db");
    EXPECT_EQ(store->get_int("total_coins"), 218) << "the repair and the reward reach the file";
    EXPECT_EQ(store->get_int("weapon_sel_1"), 1);
    EXPECT_EQ(store->get_int("weapon_1_health"), 1);
    std::filesystem::remove_all(dir);
}

TEST(StoredValues, ThePlayersHealthFormulaSaturates) {
    // In range the result is exact: 2 * (3 * 150 + 100) = 1100.
    EXPECT_EQ(player_damage_controller::health_for(2, 3), 2.0f * (3 * 150 + 100));
    // 100000000 * 150 is 15000000000, more than a 32-bit int holds, so the formula must reach its
    // cap without wrapping round.
    EXPECT_EQ(player_damage_controller::health_for(3, 100000000), player_damage_controller::max_health);
    EXPECT_EQ(player_damage_controller::health_for(INT_MAX, INT_MAX), player_damage_controller::max_health);
    // A negative first factor would give -7 * 250 = -1750, and the result stops at 0.
    EXPECT_EQ(player_damage_controller::health_for(-7, 1), 0.0f);
    EXPECT_EQ(player_damage_controller::health_for(INT_MIN, INT_MAX), 0.0f);
}

}  // namespace
