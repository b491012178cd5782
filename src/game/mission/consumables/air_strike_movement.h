// The air-strike aircraft: it lines up behind the player, waits a moment,
// then flies over at speed while every kit soldier and decoy in the scene is
// hit, one every tenth of a second. The aircraft removes itself after 8 s.
#pragma once
#include "engine/asset.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace eng {
template <class T>
class Describe;
}

class air_strike_movement : public eng::Component {
public:
    static void describe(eng::Describe<air_strike_movement>& d);
    void start() override;
    void update() override;

    void make_runable() { can_move = true; }
    // Hits every "AI", then every "dummy_player", 0.1 s apart.
    eng::Routine destroy_all_enemies();
    // Looks the enemy vehicles up; the strike does not touch them.
    void destroy_heli();

    static constexpr float lead_in = 50.0f;        // start this far behind the player
    static constexpr float run_out = 150.0f;       // and end this far beyond
    static constexpr float speed = 120.0f;         // units per second
    static constexpr double wait_before_run = 1.5;
    static constexpr double life_time = 8.0;
    static constexpr double hit_interval = 0.1;

    eng::ObjectRef player_trans;
    eng::Vec3 start_pos{0.0f};
    eng::Vec3 final_pos{0.0f};
    bool can_move = false;
    bool call_destruction = false;
    eng::AssetId fly_by_clip;  // played from the main camera as the run begins (optional)

private:
    void begin_run();
};
