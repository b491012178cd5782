/*
 * Drives the weapon cards and the character display of the selection menus. A guns card prepares
 * its weapon's unlock key on waking and shows a locked or an unlocked object by it.
 * equip_weapon_buttons sits on the same object, takes the card's weapon number, compares it with
 * the one held by game_data and shows either the equip or the equipped button.
 * character_selection_env shows one character out of its list.
 */
#include "game/menus/guns.h"

#include "engine/describe.h"
#include "engine/object.h"
#include "engine/platform/store.h"
#include "engine/world.h"
#include "game/common/messages.h"
#include "game/menus/menu_common.h"
#include "game/menus/weapon_selection.h"
#include "game/state/game_data.h"
#include "game/state/stored_keys.h"

// These strings are the names under which fields and methods are registered, so they need to stay
// in step with whatever refers to them by name.
void guns::describe(eng::Describe<guns>& d) {
    d.field("this_weapon_no", &guns::this_weapon_no);
    d.field("locked_obj", &guns::locked_obj);
    d.field("unlocked_obj", &guns::unlocked_obj);
    d.field("max_upgrade_limit", &guns::max_upgrade_limit);
    d.method<&guns::set_player_prefs>("set_player_prefs");
    d.method<&guns::activate_lock_unlock>("activate_lock_unlock");
}
MM_COMPONENT(guns)

void guns::awake() {
    // The text form is made from this_weapon_no once, here, so a later change of the number does
    // not reach weapon_string.
    weapon_string = std::to_string(this_weapon_no);
    set_player_prefs();
}

// The default is written first and weapon 1 is then set to 1 in any case, so the first weapon ends
// up owned whatever the store held before. For the other weapons only the default step runs.
void guns::set_player_prefs() {
    eng::Store& s = eng::store();
    const keys::BuiltIntKey key = keys::weapon_unlocked(this_weapon_no);
    keys::write_default(s, key);
    if (this_weapon_no == 1) keys::set(s, key, 1);
}

// Any value other than 0 counts as owned. The store is read on each call, so this has to be called
// again after a purchase for the card to change.
void guns::activate_lock_unlock() {
    const bool owned = keys::get(eng::store(), keys::weapon_unlocked(this_weapon_no)) != 0;
    menu::set_shown(locked_obj, !owned);
    menu::set_shown(unlocked_obj, owned);
}

void equip_weapon_buttons::describe(eng::Describe<equip_weapon_buttons>& d) {
    d.field("equip_btn_obj", &equip_weapon_buttons::equip_btn_obj);
    d.field("equiped_btn_obj", &equip_weapon_buttons::equiped_btn_obj);
    d.method<&equip_weapon_buttons::activate_equip_btn>("activate_equip_btn");
    d.method<&equip_weapon_buttons::get_weapons_number>("get_weapons_number");
    d.method<&equip_weapon_buttons::btn_equip>("btn_equip");
    d.method<&equip_weapon_buttons::set_data_values>("set_data_values");
}
MM_COMPONENT(equip_weapon_buttons)

void equip_weapon_buttons::get_weapons_number() {
    weapon_no = game_data::Instance()->get_ist_weapon_no();
    // The card's number comes from the guns component on the same object. Without one,
    // my_weapon_no keeps the value it had.
    if (const guns* card = game_object().get_component<guns>()) my_weapon_no = card->this_weapon_no;
}

// Both numbers are fetched anew before they are compared. With weapon 3 in game_data, card 3 shows
// the equipped button and card 1 the equip button.
void equip_weapon_buttons::activate_equip_btn() {
    get_weapons_number();
    const bool equipped = weapon_no == my_weapon_no;
    menu::set_shown(equiped_btn_obj, equipped);
    menu::set_shown(equip_btn_obj, !equipped);
}

// The message goes to the object that holds weapon_selection, not to this card. When the world has
// no such component, nothing is sent.
void equip_weapon_buttons::set_data_values() {
    if (auto* selection = eng::world().find_object_of_type<weapon_selection>())
        selection->game_object().send_message(msg::set_game_data_values);
}

// The message goes out before the buttons are redrawn, so a weapon number changed by its receiver
// is already in place when activate_equip_btn reads it. Only this card is redrawn here.
void equip_weapon_buttons::btn_equip() {
    set_data_values();
    activate_equip_btn();
    menu::click();
}

void character_selection_env::describe(eng::Describe<character_selection_env>& d) {
    d.field("characters", &character_selection_env::characters);
    d.method<&character_selection_env::make_charater_on>("make_charater_on");
    d.method<&character_selection_env::make_allcharater_off>("make_allcharater_off");
}
MM_COMPONENT_NAMED(character_selection_env, "characer_selection_env")

void character_selection_env::make_charater_on(int id) {
    // Hides the whole list first, so the character shown before does not stay visible beside the
    // new one.
    make_allcharater_off();
    menu::show(menu::entry(characters, id));
}

void character_selection_env::make_allcharater_off() { menu::hide_all(characters); }
