/*
 * Answers two questions for a bot with nothing to shoot: whether the advance button can be tapped,
 * and where to look while a bomb is planted.
 */
#include "game/bot/objective_play.h"

#include "engine/world.h"
#include "game/common/find_tagged.h"
#include "game/common/tags.h"
#include "game/mission/in_game_gui.h"
#include "game/weapons/bomb_plant.h"

namespace bot::objective_play {
namespace {
constexpr const char* advance_button = "Objectives/AdvanceButton";
constexpr float building_eye_height = 3.0f;  // look at the walls, not at their foot
}  // namespace

const char* widget_to_tap(const InGameGUI& gui) {
    const eng::GameObject* button = gui.game_object().transform().find(advance_button);
    return button && button->active_in_hierarchy() ? advance_button : nullptr;
}

std::optional<eng::Vec3> Watch::point() {
    const bomb_plant* bomb = common::tagged_component<bomb_plant>(tags::player);
    if (!bomb || bomb->once_trigger) return std::nullopt;  // nothing planted
    if (const eng::GameObject* building = bomb->main_building.get())
        building_ = building->transform().position() + eng::Vec3(0.0f, building_eye_height, 0.0f);
    // The place is remembered from earlier calls, so it is still returned once the building object
    // is gone; it is empty if no building was ever seen.
    return building_;
}

}  // namespace bot::objective_play
