/*
 * Handles the buttons of the rate prompt and keeps is_rate_us true from the panel's enabling until
 * close(). Both rate buttons open the store page through one helper, which closes the panel
 * whatever the result.
 */
#include "game/menus/rate_us_panel.h"

#include "engine/describe.h"
#include "engine/object.h"
#include "engine/platform/platform.h"
#include "engine/platform/store.h"
#include "engine/statics.h"
#include "engine/world.h"
#include "game/common/links.h"
#include "game/menus/menu_common.h"
#include "game/state/stored_keys.h"

bool rate_us_panel::is_rate_us = false;
static void reset_rate_us_panel_statics() { rate_us_panel::is_rate_us = false; }
MM_STATICS(reset_rate_us_panel_statics)

void rate_us_panel::describe(eng::Describe<rate_us_panel>& d) {
    d.method<&rate_us_panel::rate_us_pressed>("rate_us_pressed");
    d.method<&rate_us_panel::rate_us_ingame_pressed>("rate_us_ingame_pressed");
    d.method<&rate_us_panel::close_ingame_pressed>("close_ingame_pressed");
    d.method<&rate_us_panel::close_main_menu_pressed>("close_main_menu_pressed");
}
MM_COMPONENT(rate_us_panel)

void rate_us_panel::close() {
    // Nothing else in the class clears this flag when the panel goes away, so hiding it must go
    // through close().
    is_rate_us = false;
    game_object().set_active(false);
}

void rate_us_panel::rate_us_pressed() { open_store_page(); }

void rate_us_panel::rate_us_ingame_pressed() {
    // The press is stored only if the page opened, so a failed attempt does not count as rated.
    if (open_store_page()) keys::set(eng::store(), keys::rate_us_pressed, 1);
}

// True when the store page was handed to the system; the panel closes either way.
bool rate_us_panel::open_store_page() {
    const bool opened = menu::open_link(links::rate_us_link, "rate");
    close();
    return opened;
}

void rate_us_panel::close_ingame_pressed() { close(); }

void rate_us_panel::close_main_menu_pressed() { eng::platform().request_quit(); }
