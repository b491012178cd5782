/*
 * Writes one stored amount, chosen by type, into a text. Each show() reads the store afresh, so a
 * label goes stale after a purchase or reward until show() or refresh_all() runs again. Star
 * totals are not stored as a number but summed from the digits of three strings.
 */
#include "game/mission/outcome/show_values.h"

#include <string>
#include <vector>

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/platform/store.h"
#include "engine/ui/graphic.h"
#include "engine/world.h"

void show_values::describe(eng::Describe<show_values>& d) {
    d.field("type", &show_values::type);
    d.field("text", &show_values::text);
    d.method("show", &show_values::show);
}

void show_values::show() {
    eng::Store& s = eng::store();
    coins_count = s.get_int("total_coins");
    airstrike = s.get_int("air_strike_count");
    medic = s.get_int("medic_pack_count");
    grenade = s.get_int("grenade_count");
    rocket = s.get_int("rocket_count");
    int value = 0;
    switch (type) {
        case value_type::coins: value = coins_count; break;
        case value_type::medic: value = medic; break;
        case value_type::airstrike: value = airstrike; break;
        case value_type::grenade: value = grenade; break;
        case value_type::rocket: value = rocket; break;
        case value_type::stars: value = total_str = star_total(); break;
        // Leaves before the text is touched, so an unset type keeps the label's old content.
        default: eng::log_warning("select your type"); return;
    }
    // Without a text set, the text on its own object.
    eng::Text* t = text ? text.get() : get_component<eng::Text>();
    if (t) t->set_text(std::to_string(value));
}

// Adds the digits at indexes 1 to 30; index 0 is skipped and other characters count as nothing.
// "0312" gives 3 + 1 + 2 = 6, and an empty string gives 0.
int show_values::star_digits(std::string_view stars) {
    int sum = 0;
    for (std::size_t i = 1; i <= 30 && i < stars.size(); ++i)
        if (stars[i] >= '0' && stars[i] <= '9') sum += stars[i] - '0';
    return sum;
}

int show_values::star_total() const {
    int sum = 0;
    for (const char* key : {"stars_value1", "stars_value2", "stars_value3"})
        sum += star_digits(eng::store().get_string(key));
    return sum;
}

void show_values::refresh_all() {
    std::vector<show_values*> all;
    eng::world().find_objects_of_type(all);
    for (show_values* v : all) v->show();
}

MM_COMPONENT(show_values)
