/*
 * Draws a shop window afresh on each update while it is open, and handles purchases in the same
 * pass, because a button call both draws the button and reports its press. Rows are placed
 * relative to the window and go through one payment step that takes the coins before the goods are
 * added. The derived store fills the hook after the two pack rows with its armour item. Balances
 * and counts live in the key store, so the window itself keeps only its open flag and layout.
 */
#include "game/menus/legacy_store.h"

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/platform/store.h"
#include "engine/ui/draw_list.h"
#include "engine/world.h"
#include "game/common/messages.h"
#include "game/menus/menu_common.h"
#include "game/state/stored_keys.h"

namespace {
// Distance from one row to the next; row_rect draws each row 10 less, which leaves the gap between
// them.
constexpr float row_height = 70.0f;
constexpr float margin = 20.0f;
}  // namespace

void pack_store::describe(eng::Describe<pack_store>& d) {
    d.field("is_open", &pack_store::is_open);
    d.field("window", &pack_store::window);
    d.field("background", &pack_store::background);
    d.field("medic_prices", &pack_store::medic_prices);
    d.field("medic_packs", &pack_store::medic_packs);
    d.field("air_strike_prices", &pack_store::air_strike_prices);
    d.field("air_strike_packs", &pack_store::air_strike_packs);
    d.method<&pack_store::open_store>("open_store");
    d.method<&pack_store::close_store>("close_store");
    d.method<&pack_store::start_play>(msg::start_play);
}
// Registered as "store1", not under the class name; the derived class below is registered as
// "store".
MM_COMPONENT_NAMED(pack_store, "store1")

void store::describe(eng::Describe<store>& d) {
    // The base describes the shared fields and methods, so only the armour price is added here.
    d.base<pack_store>();
    d.field("armour_price", &store::armour_price);
}
MM_COMPONENT(store)

eng::Rect pack_store::row_rect(float left, float top, float width) const {
    return eng::rect_from_top_left(window.x + left, window.y + top, width, row_height - 10.0f);
}

// Takes the price or changes nothing. A negative price is refused because subtracting it would add
// coins. Callers must grant the goods only when this returns true.
bool pack_store::pay(int price) {
    eng::Store& s = eng::store();
    const int coins = keys::get(s, keys::total_coins);
    if (price < 0 || coins < price) return false;
    keys::set(s, keys::total_coins, coins - price);
    menu::to_main_camera(msg::play_buy_sound);
    return true;
}

bool pack_store::pack_row(const char* caption, const keys::IntKey& key, const std::vector<int>& prices,
                      const std::vector<int>& packs, float top) {
    eng::immediate_gui().label(row_rect(margin, top, 150.0f), caption, 22.0f);
    // Prices and pack sizes are paired by index, so entries beyond the shorter list are not
    // offered.
    const std::size_t n = std::min(prices.size(), packs.size());
    // The buttons share what is left beside the caption. With a 600 wide window and three packs,
    // (600 - 190 - 20) / 3 - 10 gives 120, placed at 180, 310 and 440. An empty list divides by 1
    // instead of 0.
    const float width = (window.z - 190.0f - margin) / static_cast<float>(n ? n : 1) - 10.0f;
    bool bought = false;
    for (std::size_t i = 0; i < n; ++i) {
        const std::string text = "x" + std::to_string(packs[i]) + "  " + std::to_string(prices[i]);
        if (!eng::immediate_gui().button(row_rect(180.0f + static_cast<float>(i) * (width + 10.0f), top, width), text))
            continue;
        // A refused payment moves on to the next button, so the rest of the row is still drawn in
        // this pass.
        if (!pay(prices[i])) continue;
        eng::Store& s = eng::store();
        keys::set(s, key, keys::get(s, key) + packs[i]);
        bought = true;
    }
    return bought;
}

void pack_store::update() {
    if (!is_open) return;
    eng::ImmediateGui& gui = eng::immediate_gui();
    const eng::Rect frame = eng::rect_from_top_left(window.x, window.y, window.z, window.w);
    if (background.empty()) gui.box(frame, {0.1f, 0.12f, 0.11f, 0.95f});
    else gui.image(frame, background);
    gui.label(row_rect(margin, margin, window.z - 2 * margin), "STORE", 30.0f);
    // Read before the rows are drawn, so a purchase in this pass shows in the total on the next
    // one.
    const int coins = keys::get(eng::store(), keys::total_coins);
    gui.label(row_rect(margin, margin + row_height, window.z - 2 * margin), "Coins: " + std::to_string(coins), 22.0f);
    float top = margin + 2 * row_height;
    pack_row("Medic kits", keys::medic_pack_count, medic_prices, medic_packs, top);
    top += row_height;
    pack_row("Air strikes", keys::air_strike_count, air_strike_prices, air_strike_packs, top);
    top += row_height;
    extra_rows(top);
    const float bottom = window.w - row_height;
    if (gui.button(row_rect(margin, bottom, 200.0f), "PLAY")) start_play();
    if (gui.button(row_rect(window.z - 200.0f - margin, bottom, 200.0f), "CLOSE")) close_store();
}

void pack_store::start_play() {
    // Closed before the message goes out, so the window is not drawn again once play resumes.
    is_open = false;
    menu::to_tagged("ingamegui", msg::start_play);
}

void store::extra_rows(float top) {
    eng::immediate_gui().label(row_rect(margin, top, 150.0f), "Armour", 22.0f);
    eng::Store& s = eng::store();
    const bool owned = keys::get(s, keys::armour_selected) != 0;
    const std::string text = owned ? "EQUIPPED" : "BUY  " + std::to_string(armour_price);
    // The button call comes first in the condition so that the "EQUIPPED" button is still drawn;
    // owned then makes its press do nothing.
    if (!eng::immediate_gui().button(row_rect(180.0f, top, 200.0f), text) || owned) return;
    if (!pay(armour_price)) return;
    // The first key is the one tested as owned above, so a second purchase is ruled out from here
    // on.
    keys::set(s, keys::armour_selected, 1);
    keys::set(s, keys::armour_equipped, 1);
}
