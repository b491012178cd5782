/*
 * Runs one row of two buttons that stands for a stored 1 or 0. The option string selects the key:
 * a press writes it, plays the click and redraws the row, while drawing reads the setting back
 * through accessibility::read. The row keeps no copy of the choice, so the bars follow what the
 * store yields.
 */
#include "game/menus/accessibility_choice.h"

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/platform/store.h"
#include "engine/world.h"
#include "game/common/sound_and_menu_settings.h"
#include "game/menus/menu_common.h"
#include "game/state/accessibility.h"
#include "game/state/stored_keys.h"

namespace {

// The result points at the key object itself, not at an entry of the temporary list, so it stays
// valid after the return. A name that matches none of the four gives null, which store() checks.
const keys::IntKey* key_of(std::string_view option) {
    for (const keys::IntKey* k : {&keys::subtitles, &keys::left_handed_hud, &keys::colour_blind_safe, &keys::fire_toggle})
        if (k->name == option) return k;
    return nullptr;
}

}  // namespace

void accessibility_choice::describe(eng::Describe<accessibility_choice>& d) {
    d.field("option", &accessibility_choice::option);
    d.method<&accessibility_choice::choose_first>("choose_first");
    d.method<&accessibility_choice::choose_second>("choose_second");
}

// As a mission would read it (subtitles follow the sound until chosen).
bool accessibility_choice::chosen() const {
    // The second argument says whether sound is on: a volume of 0.0 passes false, anything above
    // it true. Reading the raw key instead would miss the subtitles rule for a player who has not
    // chosen yet.
    const accessibility::Options o = accessibility::read(eng::store(), SoundAndMenuSettings::sound_volume > 0.0f);
    if (option == keys::subtitles.name) return o.subtitles;
    if (option == keys::left_handed_hud.name) return o.left_handed;
    if (option == keys::colour_blind_safe.name) return o.colour_safe;
    return o.fire_toggle;
}

// An unknown option logs a warning and returns before anything is written, clicked or redrawn.
void accessibility_choice::store(bool first) {
    const keys::IntKey* k = key_of(option);
    if (!k) {
        eng::log_warning("accessibility_choice on " + game_object().name() + ": no choice named '" + option + "'");
        return;
    }
    // The value is written before show_choice, because that reads the store again; the other way
    // round the bars would show the previous choice.
    keys::set(eng::store(), *k, first ? 1 : 0);
    menu::click();
    show_choice();
}

void accessibility_choice::choose_first() { store(true); }
void accessibility_choice::choose_second() { store(false); }

void accessibility_choice::show_choice() {
    const bool first = chosen();
    // The two bars get opposite states, so a stored 1 lights the first and puts out the second. A
    // row built without one of the bars is simply not changed there.
    if (eng::GameObject* bar = game_object().transform().find("FirstButton/Selected")) bar->set_active(first);
    if (eng::GameObject* bar = game_object().transform().find("SecondButton/Selected")) bar->set_active(!first);
}

MM_COMPONENT(accessibility_choice)
