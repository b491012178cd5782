// The coin arithmetic of a mission's end: the reward for the kill counters,
// what winning the newest mission unlocks, and coin sums that stop at the int
// limits instead of overflowing.
#pragma once

namespace outcome {

// a + b, held inside the range of int.
int add_coins(int a, int b);

// vehicles x 5 + soldiers x soldier_price + helicopters x 10, held inside int.
int kill_reward(int vehicles, int soldiers, int helicopters, int soldier_price);

// Coins per soldier are drawn from [3, 6) once per mission end.
inline constexpr int soldier_price_min = 3;
inline constexpr int soldier_price_end = 6;
inline constexpr int share_reward = 100;

// What a won mission changes besides the balance.
struct FirstWin {
    bool newest = false;          // the mission was the newest unlocked one: reward doubled
    bool releases_ads = false;    // mission 4's first win releases advertising for good
    int extra_air_strikes = 0;    // mission 9's first win gives 3 air strikes
    int levels_unlocked = 0;      // the stored "levels_unlocked" afterwards
};
FirstWin first_win(int mission, int levels_unlocked);

}  // namespace outcome
