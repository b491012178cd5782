/*
 * Runs the weapon carousel: one card is visible at a time, and current_weapon holds its number for
 * the arrow buttons, the purchase and the hand-over to the mission. Enabling the panel picks the
 * card from the weapon number kept in game_data, and real_card fits carousel numbers to the cards
 * that exist. A purchase writes the unlock and the coin balance to the store. Leaving for the
 * mission copies the stored upgrade levels into game_data before the loading panel is told to
 * start.
 */
#include "game/menus/weapon_selection.h"

#include <algorithm>
#include <string>

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/platform/store.h"
#include "engine/statics.h"
#include "engine/world.h"
#include "game/common/links.h"
#include "game/common/messages.h"
#include "game/menus/menu_common.h"
#include "game/menus/purchase_meta.h"
#include "game/state/game_data.h"
#include "game/state/read_date.h"
#include "game/state/stored_keys.h"

bool weapon_selection::is_weapon_selection = false;
static void reset_weapon_selection_statics() { weapon_selection::is_weapon_selection = false; }
MM_STATICS(reset_weapon_selection_statics)

void weapon_selection::describe(eng::Describe<weapon_selection>& d) {
    d.field("guns", &weapon_selection::guns);
    d.field("total_weapons", &weapon_selection::total_weapons);
    d.field("loading_panel", &weapon_selection::loading_panel);
    d.field("not_enough_coinobj", &weapon_selection::not_enough_coinobj);
    d.field("level_sel_panel", &weapon_selection::level_sel_panel);
    d.field("store_panel", &weapon_selection::store_panel);
    d.field("weapon_button", &weapon_selection::weapon_button);
    d.field("upgrade_panel", &weapon_selection::upgrade_panel);
    d.field("total_coins_text", &weapon_selection::total_coins_text);
    d.method<&weapon_selection::activate_weapon>("activate_weapon");
    d.method<&weapon_selection::disable_all>("disable_all");
    d.method<&weapon_selection::next_weapon_btn_click>("next_weapon_btn_click");
    d.method<&weapon_selection::prev_weapon_btn_click>("prev_weapon_btn_click");
    d.method<&weapon_selection::buy_weapon>("buy_weapon");
    d.method<&weapon_selection::set_game_data_values>(msg::set_game_data_values);
    d.method<&weapon_selection::next_pressed>("next_pressed");
    d.method<&weapon_selection::back_pressed>("back_pressed");
    d.method<&weapon_selection::rate_us_pressed>("rate_us_pressed");
    d.method<&weapon_selection::open_store>("open_store");
    d.method<&weapon_selection::upgrade_weapon>("upgrade_weapon");
    d.method<&weapon_selection::back_of_upgrade>("back_of_upgrade");
    d.method<&weapon_selection::Show_Banner>(msg::Show_Banner);
    d.method<&weapon_selection::Hide_Banner>("Hide_Banner");
    d.method<&weapon_selection::show_total_coins>("show_total_coins");
}
MM_COMPONENT(weapon_selection)

void weapon_selection::start() { ads_obj = menu::tagged("ads_obj"); }

void weapon_selection::on_enable() {
    activate_weapon();
    // The card count replaces whatever value the scene gave total_weapons, so the wrap-around in
    // the arrow handlers follows the guns list.
    total_weapons = card_count();
}

// Returns 0 when there are no cards, a number show_card ignores. With three cards, 0 becomes 1 and
// 7 becomes 3.
int weapon_selection::real_card(int number) const {
    const int n = card_count();
    if (n < 1) return 0;
    return std::clamp(number, 1, n);
}

void weapon_selection::show_card(int number, bool on) {
    // Entry 0 is never a card.
    if (number >= 1) menu::set_shown(menu::entry(guns, number), on);
}

void weapon_selection::activate_weapon() {
    const int stored = game_data::Instance()->get_ist_weapon_no();
    const int a = real_card(stored);
    // A stored 0 falls back to the first card without a warning; another number that had to be
    // changed is logged. With three cards, a stored 5 is logged and card 3 is shown.
    if (a != stored && stored != 0)
        eng::log_warning("weapon_selection: weapon " + std::to_string(stored) + " has no card; card " +
                         std::to_string(a) + " is shown");
    for (int i = 1; i <= card_count(); ++i) show_card(i, i == a);
    current_weapon = a;
}

void weapon_selection::disable_all() {
    for (int i = 1; i <= card_count(); ++i) show_card(i, false);
}

void weapon_selection::next_weapon_btn_click(int no) {
    show_card(current_weapon, false);
    // The argument is the card to go to, not a step: with three cards, both 4 and 0 lead to card
    // 1.
    if (no > total_weapons || no < 1) no = 1;
    current_weapon = real_card(no);
    show_card(current_weapon, true);
    menu::click();
}

void weapon_selection::prev_weapon_btn_click() {
    show_card(current_weapon, false);
    int no = current_weapon - 1;
    // Stepping back from card 1 gives 0, which wraps to the last card.
    if (no < 1) no = total_weapons;
    current_weapon = real_card(no);
    show_card(current_weapon, true);
    menu::click();
}

void weapon_selection::buy_weapon(eng::ObjectRef coins_req) {
    const std::optional<int> price = price_of(coins_req.get(), "weapon_selection");
    // Without a readable price nothing is bought and the panel stays as it is.
    if (!price) return;
    eng::Store& s = eng::store();
    const int coins = keys::get(s, keys::total_coins);
    // A balance equal to the price is enough: 300 coins buy a 300-coin weapon and leave 0.
    if (coins < *price) {
        if (not_enough_coinobj) {
            menu::show(not_enough_coinobj);
            // The notice learns which panel to bring back before this one hides. Without a notice
            // object the panel stays open and only the click is played.
            not_enough_coinobj->send_message(msg::set_prev_panel, game_object().ref());
            game_object().set_active(false);
        }
        menu::click();
        return;
    }
    // The unlock and the selection are stored before the cards are shown again, because
    // activate_weapon takes its card number from game_data.
    keys::set(s, keys::weapon_unlocked(current_weapon), 1);
    game_data::Instance()->set_ist_weapon_no(current_weapon);
    // Showing the card again makes its lock switch to the owned look.
    disable_all();
    activate_weapon();
    keys::set(s, keys::total_coins, coins - *price);
    menu::to_main_camera(msg::play_buy_sound);
    menu::refresh_value_displays();
}

void weapon_selection::set_game_data_values() {
    game_data* data = game_data::Instance();
    data->set_ist_weapon_no(current_weapon);
    eng::Store& s = eng::store();
    // Upgrade levels are stored per weapon, so current_weapon decides which ones are read. The
    // stability level is what the mission receives as zoom.
    data->ist_clip_size = keys::get(s, keys::weapon_stat(current_weapon, keys::stat::clipsize));
    data->ist_damage = keys::get(s, keys::weapon_stat(current_weapon, keys::stat::damage));
    data->zoom = keys::get(s, keys::weapon_stat(current_weapon, keys::stat::stability));
}

void weapon_selection::next_pressed(int gun_no) {
    Hide_Banner();
    Show_Banner();
    // Has to come before set_game_data_values, which reads current_weapon to pick the stat keys.
    current_weapon = gun_no;
    set_game_data_values();
    game_object().set_active(false);
    menu::show(loading_panel);
    if (loading_panel) loading_panel->send_message(msg::start_loading, menu::mission_scene);
    menu::click();
}

void weapon_selection::back_pressed() {
    game_object().set_active(false);
    menu::show(level_sel_panel);
    menu::back_sound();
}

void weapon_selection::rate_us_pressed() {
    menu::open_link(links::rate_us_link, "rate");
    menu::click();
}

// This panel stays active underneath the store, whereas back_pressed hides it.
void weapon_selection::open_store() { menu::show(store_panel); }

void weapon_selection::upgrade_weapon() {
    menu::show(upgrade_panel);
    menu::hide(weapon_button);
    menu::click();
}

void weapon_selection::back_of_upgrade() {
    menu::hide(upgrade_panel);
    menu::show(weapon_button);
    menu::click();
}

void weapon_selection::Show_Banner() {
    // A banner is requested only while dev_release is set; hiding one has no such condition.
    if (ads_obj && read_date::dev_release) ads_obj->send_message(msg::show_banner, "fb");
}

void weapon_selection::Hide_Banner() {
    if (ads_obj) ads_obj->send_message(msg::hide_banner);
}
