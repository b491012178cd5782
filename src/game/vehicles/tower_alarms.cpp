/*
 * Passes one alarm message from the system to its units, and from then on a unit can be shot out.
 * A unit that is hit destroys itself and reports nothing back; the system finds out by checking
 * its references every few frames. Once none resolves, it drops its tag and asks for the wave
 * check.
 */
#include "game/vehicles/tower_alarms.h"

#include <cmath>

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/world.h"
#include "game/common/find_tagged.h"
#include "game/common/messages.h"
#include "game/common/tags.h"
#include "game/enemies/enemy_common.h"

// ---------------------------------------------------------------- alarm_unit

void alarm_unit::describe(eng::Describe<alarm_unit>& d) {
    d.field("siren", &alarm_unit::siren);
    d.field("blast_prefab", &alarm_unit::blast_prefab);
    d.method<&alarm_unit::sound_alarm>(alarm_msg::sound_alarm);
    d.method<&alarm_unit::make_damage>(msg::make_damage);
    d.method<&alarm_unit::explode_barrel>(msg::explode_barrel);
    d.method<&alarm_unit::die_with_air_strike>("die_with_air_strike");
}

void alarm_unit::sound_alarm() {
    sounding = true;
    if (eng::GameObject* light = siren.get()) light->set_active(true);
}

void alarm_unit::make_damage(float amount) {
    // NaN, infinity, zero and negative amounts are ignored; any other amount is enough, since a
    // unit keeps no health.
    if (std::isfinite(amount) && amount > 0.0f) explode_barrel();
}

// A sealed unit shrugs the hit off: only a sounding siren can be shot out.
void alarm_unit::explode_barrel() {
    if (!sounding) return;
    // Cleared first, so a second hit before the object is gone returns at the test above and
    // spawns no second blast.
    sounding = false;
    enemies::spawn_at(blast_prefab, transform().position());
    common::send_to_first_tagged(tags::interactive_sound, msg::barrel_shot_sound);
    eng::destroy(game_object());
}

// ---------------------------------------------------------------- alarm_system

void alarm_system::describe(eng::Describe<alarm_system>& d) {
    d.field("units", &alarm_system::units);
    d.method<&alarm_system::sound_alarm>(alarm_msg::sound_alarm);
}

void alarm_system::sound_alarm() {
    if (sounding_ || silenced_) return;
    if (units.empty()) eng::log_warning("alarm_system on " + game_object().name() + ": no units; it is silent at once");
    sounding_ = true;
    for (const eng::ObjectRef& u : units)
        if (eng::GameObject* o = u.get()) o->send_message(alarm_msg::sound_alarm);
}

int alarm_system::units_left() const {
    int left = 0;
    for (const eng::ObjectRef& u : units)
        if (u.get()) ++left;
    return left;
}

void alarm_system::update() {
    // Counts only while the alarm sounds: with check_frames at 5, four updates return here and the
    // fifth counts the units.
    if (!sounding_ || silenced_ || ++counter_ < check_frames) return;
    counter_ = 0;
    if (units_left() == 0) silence();
}

// No longer a target: the waves may go on.
void alarm_system::silence() {
    silenced_ = true;
    // The tag has to go before the message, or the wave check could still count this object as a
    // target.
    game_object().set_tag(eng::Name("Untagged"));
    common::send_to_first_tagged(tags::env, msg::CheckForWaves);
}

MM_COMPONENT(alarm_unit)
MM_COMPONENT(alarm_system)
