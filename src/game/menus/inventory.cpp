/*
 * Draws stored upgrade levels as bar fills, level marks and next prices, and sells the next level
 * for coins. A row builds its store key from the weapon number and a stat and writes the default
 * on awake, so that the drawing step on enable has a level to read. A purchase reads level and
 * coins back from the store, writes both and redraws the row, so the store holds the state and the
 * widgets only mirror it. The upgrade screen works one step above the rows and picks which
 * weapon's entry is visible.
 */
#include "game/menus/inventory.h"

#include <algorithm>
#include <optional>

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/platform/store.h"
#include "engine/ui/graphic.h"
#include "engine/world.h"
#include "game/common/messages.h"
#include "game/menus/menu_common.h"
#include "game/state/game_data.h"
#include "game/state/stored_keys.h"
#include "game/common/run_state.h"

namespace {
// The object the notice returns to after a refused upgrade, and whose presence shows "upgraded".
constexpr const char* upgrade_screen = "Upgrade";

// A bar is full at the top level: level 1 of 3 fills a third.
void set_fill(const eng::Ref<eng::Image>& bar, int level, int top_level) {
    // The divisor is at least 1, so a top level of 0 cannot divide by zero, and the clamp keeps a
    // stored level above the top at a full bar: 4 of 3 gives 1.0.
    if (eng::Image* image = bar.get())
        image->set_fill_amount(std::clamp(static_cast<float>(level) / static_cast<float>(std::max(top_level, 1)), 0.0f, 1.0f));
}

void set_text(const eng::Ref<eng::Text>& text, const std::string& value) {
    if (eng::Text* t = text.get()) t->set_text(value);
}

// The price of reaching `level`; none (with a log line) when the list has no such entry.
std::optional<int> price_for(const std::vector<int>& prices, int level, std::string_view key) {
    // The range is checked before the list is indexed. A negative price counts as no entry;
    // otherwise any balance would cover it and the subtraction on purchase would add coins.
    if (level >= 0 && level < static_cast<int>(prices.size()) && prices[static_cast<std::size_t>(level)] >= 0)
        return prices[static_cast<std::size_t>(level)];
    eng::log_warning("upgrade row " + std::string(key) + ": no price for level " + std::to_string(level));
    return std::nullopt;
}
}  // namespace

// ---------------------------------------------------------------- inventory

void inventory::describe(eng::Describe<inventory>& d) {
    // weapon_name and next_invent_no are left out because set_player_prefs and fill_bar work them
    // out at run time.
    d.field("inventory_name", &inventory::inventory_name);
    d.field("weapon_number", &inventory::weapon_number);
    d.field("initial_value", &inventory::initial_value);
    d.field("final_value", &inventory::final_value);
    d.field("upgrade_prices", &inventory::upgrade_prices);
    d.field("upgrade_price_text", &inventory::upgrade_price_text);
    d.field("upgrade_btn", &inventory::upgrade_btn);
    d.field("Upgraded_text", &inventory::Upgraded_text);
    d.field("not_enough_coinobj", &inventory::not_enough_coinobj);
    d.field("bar_image", &inventory::bar_image);
    d.method<&inventory::set_player_prefs>("set_player_prefs");
    d.method<&inventory::fill_bar>("fill_bar");
    d.method<&inventory::upgrade_pressed>("upgrade_pressed");
    d.method<&inventory::show_total_coins>("show_total_coins");
}
MM_COMPONENT(inventory)

void inventory::set_player_prefs() {
    // Has to run before fill_bar and upgrade_pressed, which both read and write the level through
    // this key.
    weapon_name = keys::weapon_stat(weapon_number, inventory_name);
    menu::hide(Upgraded_text);
    keys::write_default(eng::store(), weapon_name, initial_value);
}

// Redraws the row from the stored level. Below the last level it shows the price of the next one;
// at the last level it takes the button away. It runs on enable and again after each purchase.
void inventory::fill_bar() {
    const int level = keys::get(eng::store(), weapon_name);
    set_fill(bar_image, level, final_value);
    if (level < final_value) {
        // Prices are indexed by the level they lead to, so a row at level 1 shows entry 2, and a
        // row ending at level 3 needs a list of at least four entries.
        const std::optional<int> price = price_for(upgrade_prices, level + 1, weapon_name.name);
        // Without a price the text is blanked while the button stays; a press then ends at the
        // same price check in upgrade_pressed.
        set_text(upgrade_price_text, price ? std::to_string(*price) : std::string());
        next_invent_no = level + 1;
        return;
    }
    menu::hide(upgrade_btn);
    // The price gives way to the "upgraded" text only where the upgrade screen is found; elsewhere
    // a finished row just loses its button.
    if (eng::world().find(upgrade_screen)) {
        if (eng::Text* t = upgrade_price_text.get()) t->game_object().set_active(false);
        menu::show(Upgraded_text);
    }
    next_invent_no = level;
}

// Buys one level, or shows the notice when the coins fall short. Level, price and balance are all
// worked out afresh at the press, so a stale display cannot change what is charged.
void inventory::upgrade_pressed() {
    eng::Store& s = eng::store();
    const int level = keys::get(s, weapon_name);
    // Stops a press that arrives when the row is already full, before a price beyond the last
    // level is looked up.
    if (level >= final_value) {
        eng::log_warning("upgrade row " + weapon_name.name + ": already at its last level " + std::to_string(level));
        return;
    }
    // The price comes from the row's list, not from the text it shows.
    const std::optional<int> price = price_for(upgrade_prices, level + 1, weapon_name.name);
    if (!price) return;
    const int coins = keys::get(s, keys::total_coins);
    if (coins >= *price) {
        menu::to_main_camera(msg::play_upgrade_sound);
        keys::set(s, weapon_name, level + 1);
        // fill_bar reads the level back from the store, so it must follow the write above.
        fill_bar();
        // The balance read before the check is reused: 500 coins and a price of 200 leave 300. The
        // displays are refreshed only after this write, so that the new total is there for them.
        keys::set(s, keys::total_coins, coins - *price);
        menu::refresh_value_displays();
        return;
    }
    // With no notice object set, a refused press changes nothing and the upgrade screen stays
    // open.
    if (!not_enough_coinobj) return;
    eng::GameObject* screen = eng::world().find(upgrade_screen);
    menu::show(not_enough_coinobj);
    // The notice is handed the screen to return to before that screen is hidden. The reference is
    // empty when the screen was not found, which is also why the hiding below is guarded.
    not_enough_coinobj->send_message(msg::set_prev_panel, eng::ObjectRef(screen));
    if (screen) screen->set_active(false);
    menu::click();
}

void inventory::show_total_coins() { menu::refresh_value_displays(); }

// ---------------------------------------------------------------- bar_fill

void bar_fill::describe(eng::Describe<bar_fill>& d) {
    d.field("inventory_name", &bar_fill::inventory_name);
    d.field("weapon_number", &bar_fill::weapon_number);
    d.field("initial_value", &bar_fill::initial_value);
    d.field("final_value", &bar_fill::final_value);
    d.field("bar_image", &bar_fill::bar_image);
    d.field("show_only", &bar_fill::show_only);
    d.method<&bar_fill::set_player_prefs>("set_player_prefs");
    d.method<&bar_fill::fill_bar>("fill_bar");
}
MM_COMPONENT(bar_fill)

void bar_fill::set_player_prefs() {
    weapon_name = keys::weapon_stat(weapon_number, inventory_name);
    keys::write_default(eng::store(), weapon_name, initial_value);
}

void bar_fill::fill_bar() {
    const int level = keys::get(eng::store(), weapon_name);
    // Unless show_only is set, drawing the bar also copies the level into the shared game data,
    // whichever stat the row names.
    if (!show_only) game_data::Instance()->ist_clip_size = level;
    set_fill(bar_image, level, final_value);
}

// ---------------------------------------------------------------- clip_size_controller

void clip_size_controller::describe(eng::Describe<clip_size_controller>& d) {
    d.field("weapon_number", &clip_size_controller::weapon_number);
    d.field("initial_value", &clip_size_controller::initial_value);
    d.field("final_value", &clip_size_controller::final_value);
    d.field("upgrade_price_text", &clip_size_controller::upgrade_price_text);
    d.field("upgrade_btn", &clip_size_controller::upgrade_btn);
    d.field("blips", &clip_size_controller::blips);
    d.field("upgrade_prices", &clip_size_controller::upgrade_prices);
    d.method<&clip_size_controller::set_player_prefs>("set_player_prefs");
    d.method<&clip_size_controller::activate_blips>("activate_blips");
}
MM_COMPONENT(clip_size_controller)

void clip_size_controller::set_player_prefs() {
    // Here weapon_name is only the number as text; the store key is built separately, in the next
    // line and again in activate_blips.
    weapon_name = std::to_string(weapon_number);
    keys::write_default(eng::store(), keys::weapon_stat(weapon_number, keys::stat::clipsize), initial_value);
}

void clip_size_controller::activate_blips() {
    const keys::BuiltIntKey key = keys::weapon_stat(weapon_number, keys::stat::clipsize);
    const int level = keys::get(eng::store(), key);
    // Entry 0 is left as it is, since marks count from 1. At level 2, marks 1 and 2 are shown and
    // mark 3 is hidden.
    for (int i = 1; i < static_cast<int>(blips.size()); ++i) menu::set_shown(blips[static_cast<std::size_t>(i)], i <= level);
    if (level < final_value) {
        // The button is shown again here as well as hidden below, so the row follows the stored
        // level in both directions.
        menu::show(upgrade_btn);
        const std::optional<int> price = price_for(upgrade_prices, level + 1, key.name);
        set_text(upgrade_price_text, price ? std::to_string(*price) : std::string());
    } else {
        menu::hide(upgrade_btn);
        set_text(upgrade_price_text, "");
    }
}

// ---------------------------------------------------------------- weapons_upgrade

void weapons_upgrade::describe(eng::Describe<weapons_upgrade>& d) {
    d.field("guns", &weapons_upgrade::guns);
    d.field("weapons_selection_panel", &weapons_upgrade::weapons_selection_panel);
    d.method<&weapons_upgrade::activate_weapon>("activate_weapon");
    d.method<&weapons_upgrade::disable_all>("disable_all");
    d.method<&weapons_upgrade::show_total_coins>("show_total_coins");
    d.method<&weapons_upgrade::back_pressed>("back_pressed");
}
MM_COMPONENT(weapons_upgrade)

void weapons_upgrade::on_enable() { activate_weapon(run::weapon_upgrade_no); }

void weapons_upgrade::activate_weapon(int num) {
    // Shows the entry whose index equals num and hides the rest; a number outside the list hides
    // them all but is still kept in current_weapon.
    for (int i = 0; i < static_cast<int>(guns.size()); ++i) menu::set_shown(guns[static_cast<std::size_t>(i)], i == num);
    current_weapon = num;
}

void weapons_upgrade::disable_all() { menu::hide_all(guns); }

void weapons_upgrade::show_total_coins() { menu::refresh_value_displays(); }

void weapons_upgrade::back_pressed() {
    // Starts at 1, so entry 0 keeps its state when the screen closes.
    for (std::size_t i = 1; i < guns.size(); ++i) menu::hide(guns[i]);
    game_object().set_active(false);
    menu::show(weapons_selection_panel);
    menu::back_sound();
}
