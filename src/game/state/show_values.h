// A text that shows one stored value: the coin balance, the star total or the
// stock of one consumable. Refreshed when it appears and by whoever changes a
// shown value (show_values::refresh_all).
#pragma once
#include <string_view>

#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
class Text;
}  // namespace eng

enum class value_type { coins = 0, stars = 1, medic = 2, airstrike = 3, grenade = 4, rocket = 5 };

class show_values : public eng::Component {
public:
    static void describe(eng::Describe<show_values>& d);
    void awake() override { show(); }
    void on_enable() override { show(); }
    void start() override { show(); }

    void show();
    // Refreshes every show_values in the scene.
    static void refresh_all();
    // The sum of the digits at positions 1 to 30 of one stored star string.
    static int star_digits(std::string_view stars);

    value_type type = value_type::coins;
    eng::Ref<eng::Text> text;  // none: the text on its own object

    // Runtime copies of the stored values.
    int coins_count = 0, medic = 0, airstrike = 0, grenade = 0, rocket = 0, total_str = 0;

private:
    int star_total() const;
};
