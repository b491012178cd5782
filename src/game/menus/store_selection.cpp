/*
 * Runs the store: its pages, the highlighted packs, and the buying of medic, air strike and rocket
 * packs with stored coins. Showing and hiding the object drives it: on_enable() pauses a running
 * mission, chooses the page and loads the stocks, and on_disable() normally sets time going again.
 * A buy button leads to buy(), which either writes the new balance and stock or swaps the store
 * for the not-enough-coins notice. The notice is told which panel to bring back, and its OK button
 * shows that panel. A separate component switches between the detail entries of single items.
 */
#include "game/menus/store_selection.h"

#include <string>
#include <utility>

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/platform/store.h"
#include "engine/world.h"
#include "game/common/messages.h"
#include "game/menus/menu_common.h"
#include "game/menus/purchase_meta.h"
#include "game/state/game_data.h"
#include "game/state/stored_keys.h"

void store_selection::describe(eng::Describe<store_selection>& d) {
    d.field("store_item", &store_selection::store_item);
    d.field("store_item_button", &store_selection::store_item_button);
    d.field("panel_to_activate", &store_selection::panel_to_activate);
    d.field("medikit_acitve", &store_selection::medikit_acitve);
    d.field("airstrike_acitve", &store_selection::airstrike_acitve);
    d.field("rocket_acitve", &store_selection::rocket_acitve);
    d.field("nec_panel", &store_selection::nec_panel);
    d.field("prev_panel", &store_selection::prev_panel);
    d.field("prev_panel_1", &store_selection::prev_panel_1);
    d.field("play_particles", &store_selection::play_particles);
    d.method<&store_selection::button_item_clicked>("button_item_clicked");
    d.method<&store_selection::open_store_panel_no>(msg::open_store_panel_no);
    d.method<&store_selection::medikit_btn_pressed>("medikit_btn_pressed");
    d.method<&store_selection::airstrike_btn_pressed>("airstrike_btn_pressed");
    d.method<&store_selection::rocket_btn_pressed>("rocket_btn_pressed");
    d.method<&store_selection::buy_medic_pack>("buy_medic_pack");
    d.method<&store_selection::buy_air_strike_pack>("buy_air_strike_pack");
    d.method<&store_selection::buy_rocket_pack>("buy_rocket_pack");
    d.method<&store_selection::get_count_of_items>("get_count_of_items");
    d.method<&store_selection::show_values_function>("show_values_function");
    d.method<&store_selection::back_pressed>("back_pressed");
    d.method<&store_selection::back_simple>("back_simple");
    d.method<&store_selection::header_off>("header_off");
    d.method<&store_selection::set_prev_panel>(msg::set_prev_panel);
    d.method<&store_selection::set_prev_1_panel>("set_prev_1_panel");
    d.method<&store_selection::prev_panel_store>("prev_panel_store");
    d.method<&store_selection::prev_panel_1_store>("prev_panel_1_store");
    d.method<&store_selection::open_nec_panel>("open_nec_panel");
    d.method<&store_selection::Hide_Banner>("Hide_Banner");
    d.method<&store_selection::particles_play_stop>("particles_play_stop");
    d.method<&store_selection::set_player_prefs>("set_player_prefs");
}
MM_COMPONENT(store_selection)

// ---------------------------------------------------------------- opening and closing

// Every opening starts on the first tab (the weapons); an opener that wants another page asks for it
// with open_store_panel_no after showing the store. Coming back from the not-enough-coins notice
// keeps the page and the pack the player was looking at.
void store_selection::on_enable() {
    // Taken once per opening: closing, refreshing and buying go by this value until the store is
    // enabled again.
    is_game_play = menu::mission_running();
    if (is_game_play) eng::set_time_scale(0.0f);
    // Reads the flag and clears it in one step, so just the first opening after a refused purchase
    // skips the reset below. The stocks are reloaded either way.
    if (std::exchange(back_from_notice_, false)) {
        get_count_of_items();
        return;
    }
    highlight(medikit_acitve, 0);
    highlight(airstrike_acitve, 0);
    highlight(rocket_acitve, 0);
    show_page(first_page);
    get_count_of_items();
}

void store_selection::start() { ads_obj = menu::tagged("ads_obj"); }

void store_selection::on_disable() {
    // A refused purchase in a mission hides the store behind the notice: the game stays paused.
    if (is_game_play && menu::is_showing(nec_panel)) return;
    // Runs however the store is hidden, so the methods that close it need not restore the time
    // scale themselves.
    eng::set_time_scale(1.0f);
}

void store_selection::hide_store() { game_object().set_active(false); }

// In a mission, hiding the store comes before the message to the GUI. In the menus the store
// closes only if there is a panel to go back to; with prev_panel empty it stays open and just the
// sound plays.
void store_selection::back_pressed() {
    if (is_game_play) {
        Hide_Banner();
        hide_store();
        menu::to_tagged("ingamegui", msg::enable_para_objs);
    } else if (prev_panel) {
        menu::show(prev_panel);
        hide_store();
    }
    menu::back_sound();
}

void store_selection::back_simple() { hide_store(); }
void store_selection::header_off() { hide_store(); }

// The panel given here is the one that back_pressed() shows later, outside a mission.
void store_selection::prev_panel_store(eng::ObjectRef obj) {
    prev_panel = obj;
    hide_store();
}

void store_selection::prev_panel_1_store(eng::ObjectRef obj) {
    prev_panel_1 = obj;
    hide_store();
}

// Unlike a refused purchase, this leaves the store open and does not tell the notice where to
// return.
void store_selection::open_nec_panel() {
    if (!menu::is_showing(nec_panel)) menu::show(nec_panel);
}

void store_selection::Hide_Banner() {
    if (ads_obj) ads_obj->send_message(msg::hide_banner);
}

// ---------------------------------------------------------------- pages and highlights

void store_selection::show_page(int no) {
    // A page and its store_item_button entry share an index, so one pair is shown and the others
    // are hidden. A number outside the list, such as -1, hides them all. The length comes from
    // store_item, so buttons beyond it are not touched.
    for (int i = 0; i < static_cast<int>(store_item.size()); ++i) {
        menu::set_shown(store_item[static_cast<std::size_t>(i)], i == no);
        menu::set_shown(menu::entry(store_item_button, i), i == no);
    }
}

void store_selection::highlight(const std::vector<eng::ObjectRef>& list, int no) {
    for (int i = 0; i < static_cast<int>(list.size()); ++i) menu::set_shown(list[static_cast<std::size_t>(i)], i == no);
}

void store_selection::button_item_clicked(int no) {
    show_page(no);
    menu::click();
}

void store_selection::open_store_panel_no(int temp) {
    panel_to_activate = temp;
    show_page(temp);
    menu::click();
}

// Choosing a pack only moves the highlight; coins and stock change in buy().
void store_selection::medikit_btn_pressed(int no) {
    highlight(medikit_acitve, no);
    menu::click();
}
void store_selection::airstrike_btn_pressed(int no) {
    highlight(airstrike_acitve, no);
    menu::click();
}
void store_selection::rocket_btn_pressed(int no) {
    highlight(rocket_acitve, no);
    menu::click();
}

// ---------------------------------------------------------------- stocks and buying

void store_selection::get_count_of_items() {
    eng::Store& s = eng::store();
    // buy() adds to these cached totals, so they must be reloaded after a stored count changes; a
    // stale total would overwrite the newer count.
    total_coins = keys::get(s, keys::total_coins);
    total_medi_pack = keys::get(s, keys::medic_pack_count);
    total_air_strike_pack = keys::get(s, keys::air_strike_count);
    total_grenade_pack = keys::get(s, keys::grenade_count);
    total_rocket_pack = keys::get(s, keys::rocket_count);
    menu::refresh_value_displays();
    if (is_game_play) menu::call_all_of_type("store_item_controller", msg::calculate_variable_values);
}

void store_selection::show_values_function() { menu::refresh_value_displays(); }

void store_selection::buy_medic_pack(eng::ObjectRef obj_clicked) { buy(Pack::medic, obj_clicked); }
void store_selection::buy_air_strike_pack(eng::ObjectRef obj_clicked) { buy(Pack::air_strike, obj_clicked); }
void store_selection::buy_rocket_pack(eng::ObjectRef obj_clicked) { buy(Pack::rocket, obj_clicked); }

void store_selection::buy(Pack kind, const eng::ObjectRef& button) {
    eng::GameObject* pressed = button.get();
    // The button needs a purchase_meta because the pack size comes from it. The text fallback in
    // price_of() therefore plays no part here.
    const purchase_meta* meta = pressed ? pressed->get_component<purchase_meta>() : nullptr;
    if (!meta) {
        eng::log_warning("store_selection: the pressed buy button has no purchase_meta; nothing is bought");
        return;
    }
    const std::optional<int> price = price_of(pressed, "store_selection");
    if (!price) return;
    eng::Store& s = eng::store();
    // The balance is read from the store again rather than taken from total_coins. Having exactly
    // the price is enough: 200 coins against a price of 200 pass the test and leave 0.
    const int coins = keys::get(s, keys::total_coins);
    if (coins < *price) {
        // The notice must be showing before hide_store(), because on_disable() looks for it to
        // keep a mission paused. It also receives this object as the panel to return to, and the
        // flag makes the next on_enable() keep the current page.
        menu::show(nec_panel);
        if (nec_panel) nec_panel->send_message(msg::set_prev_panel, game_object().ref());
        back_from_notice_ = true;
        hide_store();
        menu::click();
        return;
    }
    menu::to_main_camera(msg::play_buy_sound);
    // price_of() returns no negative price and a shortfall has already left the method, so the
    // balance can neither grow nor drop below 0. With 500 coins, 2 medic packs and a pack of 3 for
    // 200, this leaves 300 coins and 5 packs.
    keys::set(s, keys::total_coins, coins - *price);
    switch (kind) {
        case Pack::medic: keys::set(s, keys::medic_pack_count, total_medi_pack + meta->number_of_items); break;
        case Pack::air_strike:
            keys::set(s, keys::air_strike_count, total_air_strike_pack + meta->number_of_items);
            break;
        case Pack::rocket: keys::set(s, keys::rocket_count, total_rocket_pack + meta->number_of_items); break;
    }
    // Brings the cached totals in line with the store, so a second purchase in the same opening
    // adds to the new stock.
    get_count_of_items();
    menu::refresh_value_displays();
    // Sent last, when the new rocket count is already stored.
    if (kind == Pack::rocket && is_game_play) menu::to_tagged("gun", msg::update_rocket);
}

// ---------------------------------------------------------------- the notice

void not_enough_coins_notice::describe(eng::Describe<not_enough_coins_notice>& d) {
    d.field("prev_panel", &not_enough_coins_notice::prev_panel);
    d.field("main_menu_panel", &not_enough_coins_notice::main_menu_panel);
    // buy() sends this message through the same constant, right after showing the notice, so that
    // ok_pressed() knows which panel to bring back.
    d.method<&not_enough_coins_notice::set_prev_panel>(msg::set_prev_panel);
    d.method<&not_enough_coins_notice::ok_pressed>("ok_pressed");
    d.method<&not_enough_coins_notice::show_val>("show_val");
}
MM_COMPONENT_NAMED(not_enough_coins_notice, "nec_selection")

void not_enough_coins_notice::on_enable() {
    ads_obj = menu::tagged("ads_obj");
    // A modal notice in a mission keeps the game paused behind it.
    if (menu::mission_running()) eng::set_time_scale(0.0f);
}

void not_enough_coins_notice::ok_pressed() {
    if (menu::in_mission_scene()) menu::to_tagged("ingamegui", msg::enable_para_objs);
    // Nothing to return to in a mission: the game goes on.
    if (!prev_panel && menu::mission_running()) eng::set_time_scale(1.0f);
    // If this is the store, its on_enable() pauses the mission again and finds the flag that buy()
    // left, which is why the time scale is not raised above when prev_panel is set.
    menu::show(prev_panel);
    game_object().set_active(false);
    menu::click();
}

void not_enough_coins_notice::show_val() { menu::refresh_value_displays(); }

// ---------------------------------------------------------------- item details

void store_item_open::describe(eng::Describe<store_item_open>& d) {
    d.field("items", &store_item_open::items);
    d.field("items_upgrade", &store_item_open::items_upgrade);
    d.field("items_button", &store_item_open::items_button);
    d.field("is_gun", &store_item_open::is_gun);
    d.method<&store_item_open::item_clicked>("item_clicked");
    d.method<&store_item_open::back_pressed>("back_pressed");
}
MM_COMPONENT(store_item_open)

void store_item_open::hide_entries() {
    menu::hide_all(items);
    menu::hide_all(items_button);
    menu::hide_all(items_upgrade);
}

void store_item_open::start() {
    // A list of guns opens on the weapon number that game_data gives, any other list on entry 0.
    item_clicked(is_gun ? game_data::Instance()->get_ist_weapon_no() : 0);
}

// Hiding all three lists first means the earlier choice need not be remembered; then the entries
// at the same index in each list are shown together.
void store_item_open::item_clicked(int no) {
    hide_entries();
    menu::show(menu::entry(items, no));
    menu::show(menu::entry(items_upgrade, no));
    menu::show(menu::entry(items_button, no));
}

void store_item_open::back_pressed() { game_object().set_active(false); }
