#include "game/mission/game_manager.h"

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/world.h"
#include "game/common/array_start_pos.h"
#include "game/common/find_tagged.h"
#include "game/common/living_soldiers.h"
#include "game/common/run_state.h"
#include "game/common/tags.h"
#include "game/common/messages.h"
#include "game/mission/outcome/mission_outcome.h"

void GameManager::describe(eng::Describe<GameManager>& d) {
    d.method<&GameManager::player_won>(msg::player_won);
    d.method<&GameManager::player_dead>(msg::player_dead);
    d.method<&GameManager::game_lost_called>(msg::game_lost_called);
    d.method<&GameManager::call_game_end>("call_game_end");
    d.method<&GameManager::send_msg_for_game_end>(msg::send_msg_for_game_end);
}

void GameManager::start() {
    humvee_destroyed = 0;
    heli_destroyed = 0;
    soldier_killed = 0;
    waves_completed = false;
    is_game_end = false;
    array_start_pos* descriptor = common::tagged_component<array_start_pos>(tags::env);
    env = descriptor && descriptor->is_static;
}

void GameManager::update() {
    if (is_game_end) return;
    if (++counter < enemy_check_frames) return;
    counter = 0;
    check_enemies();
}

// Soldiers of both families count: kit soldiers keep the finish point shut as the game's own do.
void GameManager::check_enemies() {
    if (common::soldiers_alive() == 0 || env) {
        is_game_end = true;
        is_game_status = true;
        enemy_killed = true;
    } else {
        enemy_killed = false;
    }
}

void GameManager::player_won() { report_end(true); }
void GameManager::player_dead() { report_end(false); }
void GameManager::game_lost_called() { report_end(false); }

// The first report decides the outcome; later ones within the end delay change nothing.
void GameManager::report_end(bool won) {
    if (game_end_called) return;
    is_game_status = won;
    call_game_end();
}

void GameManager::call_game_end() {
    if (game_end_called) return;
    game_end_called = true;
    ended_won_ = is_game_status;
    invoke(msg::send_msg_for_game_end, end_message_delay);
    if (!ended_won_) common::send_to_first_tagged(tags::interactive_sound, msg::play_generic_mission_fail);
}

void GameManager::send_msg_for_game_end() {
    // Once the end is triggered the outcome is the latched one, whatever was written to is_game_status since.
    if (game_end_called) is_game_status = ended_won_;
    // The end panel and the reward belong to the outcome beside this component.
    if (mission_outcome* outcome = get_component<mission_outcome>()) outcome->game_is_ended(is_game_status);
    else eng::log_warning("GameManager: no mission_outcome on its object; the mission end shows no panel");
}

MM_COMPONENT(GameManager)

