/*
 * Shows one panel at a time and advances a static counter, so rotators with lists of different
 * lengths continue from each other's position.
 */
#include "game/ads/more_games.h"

#include "engine/describe.h"
#include "engine/object.h"
#include "engine/statics.h"

int more_games::counter = 0;

static void reset_more_games_statics() { more_games::counter = 0; }
MM_STATICS(reset_more_games_statics)

void more_games::describe(eng::Describe<more_games>& d) {
    d.field("games_panels", &more_games::games_panels);
    d.method<&more_games::disbable_all_games_panels>("disbable_all_games_panels");
}
MM_COMPONENT(more_games)

void more_games::on_enable() {
    // Another rotator may have left the counter past this list: 4 with three panels becomes 0.
    if (counter < 0 || counter >= static_cast<int>(games_panels.size())) counter = 0;
    show_counter_panel();
}

void more_games::start() {
    // Starts the rotation over at panel 0 and leaves the counter at 1 for the next enabling.
    counter = 0;
    show_counter_panel();
}

void more_games::disbable_all_games_panels() {
    for (eng::ObjectRef& p : games_panels)
        if (eng::GameObject* o = p.get()) o->set_active(false);
}

void more_games::show_counter_panel() {
    disbable_all_games_panels();
    if (games_panels.empty()) return;
    if (eng::GameObject* o = games_panels[static_cast<std::size_t>(counter)].get()) o->set_active(true);
    counter += 1;
}
