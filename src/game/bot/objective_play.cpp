#include "game/bot/objective_play.h"

#include "engine/world.h"
#include "game/mission/in_game_gui.h"

namespace bot::objective_play {
namespace {
constexpr const char* advance_button = "Objectives/AdvanceButton";
}

const char* widget_to_tap(const InGameGUI& gui) {
    const eng::GameObject* button = gui.game_object().transform().find(advance_button);
    return button && button->active_in_hierarchy() ? advance_button : nullptr;
}

}  // namespace bot::objective_play
