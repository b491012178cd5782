/*
 * Compares a threshold with the stored number of unlocked levels, both on enable and at start, and
 * switches its own object off if the number is too low.
 */
#include "game/mission/objectives/level_complete_check.h"

#include "engine/describe.h"
#include "engine/platform/store.h"
#include "engine/world.h"
#include "game/state/stored_keys.h"

void level_complete_check::describe(eng::Describe<level_complete_check>& d) {
    d.field("after_which_level_enable_it", &level_complete_check::after_which_level_enable_it);
}

void level_complete_check::on_enable() { hide_until_unlocked(); }
void level_complete_check::start() { hide_until_unlocked(); }

void level_complete_check::hide_until_unlocked() {
    // Equality still hides: with a threshold of 5, a stored 5 hides the object and 6 leaves it
    // alone.
    if (after_which_level_enable_it >= keys::get(eng::store(), keys::levels_unlocked)) game_object().set_active(false);
}

MM_COMPONENT(level_complete_check)
