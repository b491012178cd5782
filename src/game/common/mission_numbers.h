// The game's missions: two campaigns of thirty, numbered 1 to 60 across both
// (campaign 0 is missions 1-30, campaign 1 is 31-60). The bootstrap, the mission
// list and the per-mission tables all count from here.
#pragma once

namespace missions {

inline constexpr int per_campaign = 30;
inline constexpr int campaigns = 2;
inline constexpr int first = 1;
inline constexpr int last = per_campaign * campaigns;  // 60

constexpr bool is_mission(int n) { return n >= first && n <= last; }

// The campaign (0 or 1) a mission belongs to; numbers outside 1-60 fall into the nearest.
constexpr int campaign_of(int n) {
    if (n < first) return 0;
    if (n > last) return campaigns - 1;
    return (n - 1) / per_campaign;
}

// The campaign a player with the stored "levels_unlocked" plays next: the one of his newest
// mission (61 after the last one is won still means the second campaign).
constexpr int newest_campaign(int levels_unlocked) { return campaign_of(levels_unlocked); }

// Campaign c is open once its first mission may be started: mission 30 won opens campaign 1.
constexpr bool campaign_open(int campaign, int levels_unlocked, int missions_per_campaign = per_campaign) {
    if (campaign <= 0) return true;
    return levels_unlocked > campaign * missions_per_campaign;
}

}  // namespace missions
