/*
 * Forwards HUD questions through function pointers, so callers need no HUD type. A null HUD or an
 * unfilled hook yields none or false instead of a call.
 */
#include "game/common/hud_link.h"

namespace hud_link {

Hooks& hooks() {
    static Hooks h;
    return h;
}

std::optional<int> mode(const eng::GameObject* hud) {
    if (!hud || !hooks().mode) return std::nullopt;
    return hooks().mode(*hud);
}

bool end_called(const eng::GameObject* hud) { return hud && hooks().end_called && hooks().end_called(*hud); }

bool set_total_level_rockets(eng::GameObject* hud, int rockets) {
    return hud && hooks().set_total_level_rockets && hooks().set_total_level_rockets(*hud, rockets);
}

}  // namespace hud_link
