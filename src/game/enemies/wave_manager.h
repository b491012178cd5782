// The mission's waves, on the environment object (tag "env"): groups of soldiers
// that wait inactive and are switched on one at a time whenever the field is
// clear, with a radio line from the second wave on and the win after the last,
// reported once no soldier of either family is left standing.
#pragma once
#include <vector>

#include "engine/asset.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
}

class Wave_manager : public eng::Component {
public:
    // Whether some other spawner still has soldiers to send: a wave is not over while one does.
    // The soldier kit fills this in (its spawn managers), as it stands above the enemies.
    static inline bool (*others_producing)() = nullptr;

    static void describe(eng::Describe<Wave_manager>& d);
    void start() override;
    void update() override;

    // Switches on the next wave, or reports the mission won when none is left.
    void enable_next_wave();
    // As enable_next_wave, but only when no enemy is alive or still to come.
    void CheckForWaves();
    // Switches on the next wave without any check or radio line.
    void show_enemy();

    // True when nothing tagged "AI" or "Enemy" is left and no kit spawner still has soldiers to send.
    static bool field_is_clear();
    // True while more soldiers will come: a kit spawner still producing, or waves not yet switched on.
    static bool enemies_still_to_come();
    // Whether the win after the last wave may be reported now: a static environment does not
    // wait for its enemies; any other waits until no soldier of either family is left.
    static bool win_is_due(int soldiers_alive, bool environment_is_static);

    // Frames between two looks at the field while the win waits for the last soldiers.
    static constexpr int win_check_frames = 6;

    std::vector<eng::ObjectRef> wave;
    std::vector<eng::PrefabRef> tower;
    std::vector<eng::ObjectRef> tower_pos = std::vector<eng::ObjectRef>(3);
    int wave_count = 0;
    int count = 0;
    bool have_wave = true;
    bool is_survival_level = false;
    bool is_wave_level = false;
    eng::ObjectRef player;
    bool win_waiting = false;  // all waves are done; the win waits for the soldiers still alive

private:
    void place_towers();
    void report_success();
    void announce_win();
    bool environment_is_static() const;

    int win_check_counter_ = 0;
};
