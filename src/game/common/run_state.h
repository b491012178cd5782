// Run-wide state that several areas read and write: the mission number and the
// mission's counters and rockets, the home-loading and upgrade requests, the country-check
// switch, the zoom and alarm flags of the player's weapons, the tutorial flag and
// the bought ad removal. They live for the run; reset_statics() restores them.
#pragma once

namespace run {

inline int level_no = 0;           // the current mission number
inline int soldier_killed = 0;     // this mission's counters
inline int humvee_destroyed = 0;
inline int heli_destroyed = 0;
inline bool waves_completed = false;
inline int mission_rockets = 0;    // launcher rockets this mission gives for its vehicles, spent before the stock
inline bool is_home_loading = false;
inline int weapon_upgrade_no = 0;

inline bool ignore_country = false;  // development builds may switch the country check off

inline bool Zooming = false;       // the player's scope is up
inline bool flag_alarmed = false;  // the first shot of the mission has alarmed the soldiers

inline bool is_tut_running = false;  // the tutorial chain started from the beginning in this run
inline bool ads_removed = false;     // advertising bought off in this run

}  // namespace run
