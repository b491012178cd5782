/*
 * Works out afresh each frame whether the advance button belongs on the HUD. update gathers the
 * facts from the scene, may_advance judges them, and the button is switched only when the answer
 * differs from its present state.
 */
#include "game/mission/objectives/advance_control.h"

#include "engine/describe.h"
#include "engine/world.h"
#include "game/common/find_tagged.h"
#include "game/common/hud_link.h"
#include "game/common/living_soldiers.h"
#include "game/common/tags.h"
#include "game/enemies/wave_manager.h"
#include "game/player/scripted/assault_advance.h"

void advance_control::describe(eng::Describe<advance_control>& d) { d.field("button", &advance_control::button); }

bool advance_control::may_advance(bool has_point_ahead, bool moving, int soldiers_standing, bool soldiers_to_come) {
    return has_point_ahead && !moving && soldiers_standing <= 0 && !soldiers_to_come;
}

void advance_control::update() {
    eng::GameObject* shown = button.get();
    if (!shown) return;
    const AssaultAdvance* advance = common::tagged_component<AssaultAdvance>(tags::player);
    const bool in_play = hud_link::mode(common::tagged(tags::ingamegui)) == hud_link::in_play;
    bool offer = false;
    if (advance && in_play) {
        // There must be a later entry in the route: with three points, index 1 gives 2 < 3 and
        // passes, while index 2 gives 3 < 3 and offers nothing.
        const bool ahead = advance->current_point + 1 < static_cast<int>(advance->move_points.size());
        offer = may_advance(ahead, advance->start_moving, common::soldiers_alive(), Wave_manager::enemies_still_to_come());
    }
    if (shown->active_self() != offer) shown->set_active(offer);
}

MM_COMPONENT(advance_control)
