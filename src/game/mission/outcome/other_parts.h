// What the HUD reads from parts of the game kept in other folders: the
// environment's mission kind and the store links. The mission kind comes from
// the wave manager, which may be missing; then the answer is "not survival".
#pragma once
#include <string>

namespace hud_sources {

// The wave manager on the environment (tag "env") marks a survival mission;
// an environment without one is not a survival mission.
bool is_survival_mission();

// The store page, more-games page and privacy page links.
std::string rate_us_link();
std::string more_games_link();
std::string privacy_link();

}  // namespace hud_sources
