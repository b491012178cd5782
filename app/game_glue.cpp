/*
 * Gives the app plain functions over the game's mission number, active scene and InGameGUI, so its
 * callers handle none of those types.
 */
#include "game_glue.h"

#include "engine/world.h"
#include "game/mission/environment_name.h"
#include "game/mission/game_manager.h"
#include "game/mission/in_game_gui.h"

namespace glue {

std::string first_scene() { return "startup"; }
std::string mission_scene() { return "1"; }
void select_mission(int mission) { GameManager::level_no = mission; }
int selected_mission() { return GameManager::level_no; }
std::string mission_environment() { return mission::current_environment_name(); }

std::optional<int> mission_mode() {
    eng::World* w = eng::current_world();
    if (!w || w->active_scene() != mission_scene()) return std::nullopt;
    if (InGameGUI* gui = w->find_object_of_type<InGameGUI>()) return gui->Mode;
    return std::nullopt;
}

void pause_mission() {
    // An empty optional also compares unequal to 0, so this test returns when there is no world,
    // mission scene or GUI, and the world pointer needs no check below.
    if (mission_mode() != 0) return;
    if (InGameGUI* gui = eng::current_world()->find_object_of_type<InGameGUI>()) gui->paused_btn_pressed();
}

}  // namespace glue
