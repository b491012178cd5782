/*
 * Compares the stored country with the excluded one when the button's object starts, and switches
 * the whole object off on a match unless run::ignore_country is set.
 */
#include "game/localisation/lang_button_on_off.h"

#include "engine/describe.h"
#include "engine/object.h"
#include "engine/platform/store.h"
#include "engine/world.h"
#include "game/menus/menu_common.h"
#include "game/state/stored_keys.h"
#include "game/common/run_state.h"

void lang_button_on_off::describe(eng::Describe<lang_button_on_off>&) {}
MM_COMPONENT(lang_button_on_off)

void lang_button_on_off::start() {
    const bool excluded = keys::get(eng::store(), keys::which_country) == menu::excluded_country;
    if (excluded && !run::ignore_country) game_object().set_active(false);
}
