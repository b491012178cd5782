// The mission state keeper on the HUD object: the mission number and kill
// counters that live across scenes, the enemy check that arms a won ending, and
// the one mission end handed to mission_outcome, with the outcome of the first end report.
// The enemy check counts the living soldiers of both families.
#pragma once
#include "engine/component.h"
#include "game/common/run_state.h"

namespace eng {
template <class T>
class Describe;
}

class GameManager : public eng::Component {
public:
    static void describe(eng::Describe<GameManager>& d);
    void start() override;
    void update() override;

    // End reports: directly or as named messages on the HUD object (mission_outcome passes "Mission_Success" on).
    void player_won();
    void player_dead();
    void game_lost_called();
    void call_game_end();
    bool is_game_ended() const { return game_end_called; }
    void send_msg_for_game_end();

    // Enemies are counted on every this many frames.
    static constexpr int enemy_check_frames = 6;
    static constexpr double end_message_delay = 2.0;

    int counter = 0;
    bool is_game_end = false;     // the enemy check has concluded
    bool game_end_called = false;
    bool env = false;             // the environment is static
    bool is_game_status = false;  // true: won
    bool enemy_killed = false;

    // The run-wide statics live in common/run_state.h; these names read and write the same storage.
    static inline bool& is_home_loading = run::is_home_loading;
    static inline int& weapon_upgrade_no = run::weapon_upgrade_no;
    static inline int& level_no = run::level_no;
    static inline int& humvee_destroyed = run::humvee_destroyed;
    static inline int& heli_destroyed = run::heli_destroyed;
    static inline int& soldier_killed = run::soldier_killed;
    static inline bool& waves_completed = run::waves_completed;

private:
    void check_enemies();
    void report_end(bool won);

    bool ended_won_ = false;  // the outcome latched by the first end report
};
