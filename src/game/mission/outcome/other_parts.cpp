#include "game/mission/outcome/other_parts.h"

#include "game/common/links.h"
#include "game/common/find_tagged.h"

// The wave manager is built with the enemy spawning; until its header exists
// no environment is a survival mission.
#if __has_include("game/enemies/wave_manager.h")
#include "game/enemies/wave_manager.h"
#include "game/common/tags.h"
#define MM_HUD_HAS_WAVE_MANAGER 1
#endif

namespace hud_sources {

bool is_survival_mission() {
#ifdef MM_HUD_HAS_WAVE_MANAGER
    const Wave_manager* waves = common::tagged_component<Wave_manager>(tags::env);
    return waves && waves->is_survival_level;
#else
    return false;
#endif
}

std::string rate_us_link() { return links::rate_us_link; }
std::string more_games_link() { return links::more_games_link1; }
std::string privacy_link() { return links::privacy_link; }

}  // namespace hud_sources
