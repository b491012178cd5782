/*
 * Gives a buy button its price and pack size, and turns an object into a price for the code that
 * sells. A press travels up the hierarchy with the button's own object attached, and the receiver
 * can pass that object to price_of(). Failures come back as an empty optional with a logged
 * warning, so a caller can tell them from a price of 0.
 */
#include "game/menus/purchase_meta.h"

#include <charconv>

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/text_util.h"
#include "engine/ui/graphic.h"
#include "engine/world.h"

void purchase_meta::describe(eng::Describe<purchase_meta>& d) {
    d.field("price", &purchase_meta::price);
    d.field("number_of_items", &purchase_meta::number_of_items);
    d.field("text_label", &purchase_meta::text_label);
    d.method<&purchase_meta::press>("press");
}
MM_COMPONENT(purchase_meta)

void purchase_meta::start() {
    if (eng::Text* t = text_label.get()) t->set_text(std::to_string(price));
}

void purchase_meta::press(std::string method) {
    eng::world().send_message_upwards(game_object(), eng::Name(method), game_object().ref());
}

// " 250 " is trimmed and gives 250. "1,000" stops at the comma, so ptr is not at the end and there
// is no price; empty text, a negative number or one too large for int gives none either.
std::optional<int> parse_price(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < 0) return std::nullopt;
    return value;
}

std::optional<int> price_of(const eng::GameObject* o, const char* buyer) {
    if (!o) {
        eng::log_warning(std::string(buyer) + ": no price object was given; nothing is bought");
        return std::nullopt;
    }
    if (const auto* meta = o->get_component<purchase_meta>()) {
        // A purchase_meta has the last word: when its price is negative, the object's text is not
        // tried instead.
        if (meta->price >= 0) return meta->price;
        eng::log_warning(std::string(buyer) + ": the price of " + o->name() + " is below 0; nothing is bought");
        return std::nullopt;
    }
    const auto* text = o->get_component<eng::Text>();
    std::optional<int> price = text ? parse_price(text->text) : std::nullopt;
    if (!price)
        eng::log_warning(std::string(buyer) + ": \"" + eng::loggable(text ? text->text : std::string()) + "\" on " +
                         o->name() + " is not a price; nothing is bought");
    return price;
}
