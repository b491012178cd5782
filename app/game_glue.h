// What the app needs to know of the game: the first scene, how a mission is
// chosen from the command line, and the mission state for the run statistics.
#pragma once
#include <optional>
#include <string>

namespace glue {

// The scene the game starts in, and the scene that plays every mission.
std::string first_scene();
std::string mission_scene();
void select_mission(int mission);
int selected_mission();
// The running mission's environment: its place's name, else the environment's; empty outside a mission.
std::string mission_environment();
// InGameGUI.Mode of the running mission; none outside a mission.
std::optional<int> mission_mode();
// Pauses a mission in play as its pause button does (the window lost the focus); else nothing.
void pause_mission();

}  // namespace glue
