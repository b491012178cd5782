/*
 * Freezes game time while the panel is enabled in a scene with a tagged player, and gives the
 * screen back to the HUD on the way out.
 */
#include "game/mission/outcome/mission_store_panel.h"

#include "engine/describe.h"
#include "engine/world.h"
#include "game/mission/find_tagged.h"

void mission_store_panel::describe(eng::Describe<mission_store_panel>& d) {
    d.field("panel_to_activate", &mission_store_panel::panel_to_activate);
    d.method("open_store_panel_no", &mission_store_panel::open_store_panel_no);
    d.method("set_prev_panel", &mission_store_panel::set_prev_panel);
    d.method("back_pressed", &mission_store_panel::back_pressed);
}

namespace {
bool in_mission() { return mission::tagged("Player") != nullptr; }
}  // namespace

void mission_store_panel::on_enable() {
    if (in_mission()) eng::set_time_scale(0.0f);
}

// Sets the scale to 1 whatever it was before the panel opened, in or out of a mission.
void mission_store_panel::on_disable() { eng::set_time_scale(1.0f); }

void mission_store_panel::back_pressed() {
    mission::send_to_first_tagged("ads_obj", "hide_banner");
    // Deactivating the panel brings on on_disable, which restarts time.
    game_object().set_active(false);
    mission::send_to_first_tagged("ingamegui", "enable_para_objs");
}

MM_COMPONENT(mission_store_panel)
