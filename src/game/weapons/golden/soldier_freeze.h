// Holds the game's own soldiers still while a golden bullet flies and lets them
// go again when it lands: what each soldier was doing is noted before the stop
// message, so only the walks and runs the stop interrupted are resumed.
#pragma once
#include <vector>

#include "engine/math.h"
#include "engine/ref.h"

namespace golden {

struct frozen_soldier {
    eng::ObjectRef soldier;
    bool was_patrolling = false;   // ground_patrol_movement walking its route
    bool was_running = false;      // ground_soldier_attack running to its attack position
    bool agent_was_moving = false; // navigation agent following a path
    eng::Vec3 agent_destination{0.0f};
};

// Notes every active "enemy_soldier" and sends it "golden_shot_stop_navmesh_agent".
void freeze_soldiers(std::vector<frozen_soldier>& out);
// Resumes what the stop interrupted, for soldiers that still live.
void thaw_soldiers(std::vector<frozen_soldier>& frozen);

}  // namespace golden
