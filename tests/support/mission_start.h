// Loads a mission's scene in a test runner and plays its start as the START tap does, so tests that
// drive a mission in play (controls, accessibility, controllers) begin from the same state.
#pragma once
#include "engine/runner.h"
#include "engine/world.h"
#include "game/mission/game_manager.h"
#include "game/mission/game_starter.h"

namespace test {

// The mission scene for mission `level`, its HUD up and its start panel showing.
inline bool load_mission(eng::Runner& r, int level = 1) {
    GameManager::level_no = level;
    if (!r.load("1")) return false;
    r.step(2);
    return true;
}

// START pressed and half a second played: the mission is in play.
inline void start_mission(eng::Runner& r) {
    r.world().find_object_of_type<game_starter>()->start_the_game();
    r.step(30);
}

}  // namespace test
