/*
 * Turns stored counts into display text. Each show reads the store afresh, picks the value by type
 * and writes it to a text; the star total is instead summed from the digits of three stored
 * strings. refresh_all repeats this for the displays the world finds, so it belongs after a change
 * to a stored value.
 */
#include "game/state/show_values.h"

#include <string>
#include <vector>

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/platform/store.h"
#include "engine/ui/graphic.h"
#include "engine/world.h"
#include "game/common/messages.h"
#include "game/state/stored_keys.h"

void show_values::describe(eng::Describe<show_values>& d) {
    d.field("type", &show_values::type);
    d.field("text", &show_values::text);
    d.method<&show_values::show>(msg::show);
}

void show_values::show() {
    eng::Store& s = eng::store();
    coins_count = keys::get(s, keys::total_coins);
    airstrike = keys::get(s, keys::air_strike_count);
    medic = keys::get(s, keys::medic_pack_count);
    grenade = keys::get(s, keys::grenade_count);
    rocket = keys::get(s, keys::rocket_count);
    int value = 0;
    switch (type) {
        case value_type::coins: value = coins_count; break;
        case value_type::medic: value = medic; break;
        case value_type::airstrike: value = airstrike; break;
        case value_type::grenade: value = grenade; break;
        case value_type::rocket: value = rocket; break;
        case value_type::stars: value = total_str = star_total(); break;
        // An unknown type leaves the text as it was, although the copies of the counts above are
        // already refreshed.
        default: eng::log_warning("select your type"); return;
    }
    // Without a text set, the text on its own object.
    eng::Text* t = text ? text.get() : get_component<eng::Text>();
    if (t) t->set_text(std::to_string(value));
}

// Position 0 is skipped and anything but a digit adds nothing: "x320" gives 3 + 2 + 0 = 5, "320"
// gives 2, and an empty string gives 0.
int show_values::star_digits(std::string_view stars) {
    int sum = 0;
    for (std::size_t i = 1; i <= 30 && i < stars.size(); ++i)
        if (stars[i] >= '0' && stars[i] <= '9') sum += stars[i] - '0';
    return sum;
}

int show_values::star_total() const {
    int sum = 0;
    for (const keys::StringKey& key : {keys::stars_value1, keys::stars_value2, keys::stars_value3})
        sum += star_digits(keys::get(eng::store(), key));
    return sum;
}

void show_values::refresh_all() {
    std::vector<show_values*> all;
    eng::world().find_objects_of_type(all);
    for (show_values* v : all) v->show();
}

MM_COMPONENT(show_values)
