/*
 * Works out coins and unlocks from its arguments alone; sums are widened to 64 bits before the
 * arithmetic and clamped on the way back to int.
 */
#include "game/mission/outcome/mission_reward.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace outcome {

namespace {
int held_in_int(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}
}  // namespace

int add_coins(int a, int b) { return held_in_int(std::int64_t{a} + b); }

// 2 vehicles, 7 soldiers at 4 coins and 1 helicopter give 10 + 28 + 10 = 48.
int kill_reward(int vehicles, int soldiers, int helicopters, int soldier_price) {
    return held_in_int(std::int64_t{vehicles} * 5 + std::int64_t{soldiers} * soldier_price +
                       std::int64_t{helicopters} * 10);
}

FirstWin first_win(int mission, int levels_unlocked) {
    FirstWin w;
    w.levels_unlocked = levels_unlocked;
    if (mission < levels_unlocked) return w;
    w.newest = true;
    // Tests the count before it grows: a win at 4 releases ads and returns 5.
    if (levels_unlocked == 4) w.releases_ads = true;
    else if (levels_unlocked == 9) w.extra_air_strikes = 3;
    w.levels_unlocked = held_in_int(std::int64_t{levels_unlocked} + 1);
    return w;
}

}  // namespace outcome
