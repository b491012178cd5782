// What one buy button sells: its price in coins and its pack size. The button
// passes its own object to the screen that sells (press), which reads the
// price from here as a number.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
class GameObject;
class Text;
}  // namespace eng

class purchase_meta : public eng::Component {
public:
    static void describe(eng::Describe<purchase_meta>& d);
    void start() override;

    // Sends `method` with this object to the nearest screen above it that sells
    // (store_selection.buy_medic_pack, weapon_selection.buy_weapon, ...).
    void press(std::string method);

    int price = 0;
    int number_of_items = 0;
    eng::Ref<eng::Text> text_label;
};

// The price an object asks for: its purchase_meta's price, else the whole number in its
// text. None (with a log line naming `buyer`) when there is neither or the text is no price.
std::optional<int> price_of(const eng::GameObject* o, const char* buyer);
// A whole number of coins, at least 0, with nothing else but surrounding blanks.
std::optional<int> parse_price(std::string_view text);
