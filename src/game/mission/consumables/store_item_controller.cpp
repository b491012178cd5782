/*
 * Keeps working copies of five stored stocks and spends them one at a time as items are used. The
 * copies are loaded at start and on request; a use checks its conditions, writes the reduced count
 * back and refreshes the HUD. The shield count is only loaded and displayed. find_player supplies
 * the player object that air strikes, medic kits and rockets depend on.
 */
#include "game/mission/consumables/store_item_controller.h"

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/platform/store.h"
#include "engine/world.h"
#include "game/common/find_tagged.h"
#include "game/common/messages.h"
#include "game/mission/in_game_gui.h"
#include "game/player/player_damage_controller.h"
#include "game/common/tags.h"
#include "game/state/stored_keys.h"

namespace {
const eng::Name grenade_message("Grenade");
// The main camera's interface sound for a consumable put to use.
const eng::Name medic_sound_message("play_medic_sound");

// Decrements a stock copy and writes it to its key; false when there was none left.
bool take_one(int& copy, const keys::IntKey& key) {
    // The stored value is overwritten from the copy, not decremented in place, so the copies must
    // be reloaded after a purchase: with 2 in the copy and 5 in the store, a use would write 1.
    if (copy <= 0) return false;
    --copy;
    keys::set(eng::store(), key, copy);
    return true;
}

}  // namespace

void store_item_controller::describe(eng::Describe<store_item_controller>& d) {
    d.field("jet", &store_item_controller::jet);
    d.field("item_picker", &store_item_controller::item_picker);
    d.field("gernade", &store_item_controller::gernade);
    d.method<&store_item_controller::calculate_variable_values>(msg::calculate_variable_values);
    d.method<&store_item_controller::set_gui_values>("set_gui_values");
    d.method<&store_item_controller::bombard_enemies>("bombard_enemies");
    d.method<&store_item_controller::consume_air_strike>("consume_air_strike");
    d.method<&store_item_controller::consume_grenade>("consume_grenade");
    d.method<&store_item_controller::use_medic_kit>(msg::use_medic_kit);
    d.method<&store_item_controller::consume_rocket>("consume_rocket");
}

void store_item_controller::start() {
    // gui_script is still empty during this first load, so the HUD is filled by the separate
    // set_gui_values call after the lookup.
    calculate_variable_values();
    gui_script = eng::Ref<InGameGUI>(common::tagged_component<InGameGUI>(tags::ingamegui));
    set_gui_values();
    can_bombar = true;
    find_player();
}

void store_item_controller::calculate_variable_values() {
    const eng::Store& store = eng::store();
    air_strike_count = keys::get(store, keys::air_strike_count);
    medic_pack_count = keys::get(store, keys::medic_pack_count);
    grenade_count = keys::get(store, keys::grenade_count);
    shield_count = keys::get(store, keys::shield_count);
    rocket_count = keys::get(store, keys::rocket_count);
    if (gui_script) set_gui_values();
}

void store_item_controller::set_gui_values() {
    if (InGameGUI* gui = gui_script.get())
        gui->set_items_gui_values(air_strike_count, medic_pack_count, shield_count, rocket_count, grenade_count);
}

eng::GameObject* store_item_controller::find_player() {
    eng::GameObject* p = player.get();
    // A cached player that is gone or inactive is looked up again by tag. When none is found the
    // cache is emptied, so no stale reference remains.
    if (!p || !p->active_in_hierarchy()) {
        p = common::tagged(tags::player);
        player = p ? p->ref() : eng::ObjectRef();
    }
    return p;
}

// ---------------------------------------------------------------- air strike

void store_item_controller::bombard_enemies() {
    if (air_strike_count <= 0) return;
    eng::GameObject* target = find_player();
    if (!target) {
        eng::log_warning("Player not found");  // nothing to fly over: the strike stays in stock
        return;
    }
    if (!jet) {
        eng::log_warning("store_item_controller: no jet template; the air strike stays in stock");
        return;
    }
    const eng::Vec3 aim = target->transform().position();
    // For a target at (20, 5, 30) the aircraft appears at (10, 3, 30); air_strike_movement then
    // moves it to the start of its run.
    const eng::Vec3 spawn_at = aim + eng::Vec3(jet_offset_x, jet_offset_y, 0.0f);
    eng::GameObject* aircraft = eng::world().instantiate(jet, spawn_at, eng::quat_identity);
    if (!aircraft) return;
    aircraft->transform().look_at(aim);
    // Spent only once the aircraft exists, so a failed spawn costs nothing.
    consume_air_strike();
    common::send_to_first_tagged(tags::main_camera, medic_sound_message);
}

void store_item_controller::consume_air_strike() {
    // The result is not needed: an empty stock writes nothing, and the HUD is refreshed either
    // way.
    take_one(air_strike_count, keys::air_strike_count);
    set_gui_values();
}

// ---------------------------------------------------------------- grenades

bool store_item_controller::grenade_thrower_ready() const {
    const eng::GameObject* thrower = item_picker.get();
    // The thrower must be active and answer the message, otherwise a grenade would be spent
    // without a throw.
    return thrower && thrower->active_in_hierarchy() && thrower->answers(grenade_message);
}

void store_item_controller::consume_grenade() {
    if (grenade_count > 0 && grenade_thrower_ready()) {
        --grenade_count;
        item_picker->send_message(grenade_message);
        keys::set(eng::store(), keys::grenade_count, grenade_count);
        common::send_to_first_tagged(tags::main_camera, medic_sound_message);
    }
    set_gui_values();
}

// ---------------------------------------------------------------- medic kits and rockets

bool store_item_controller::player_can_be_healed() {
    eng::GameObject* p = find_player();
    const player_damage_controller* health = p ? p->get_component<player_damage_controller>() : nullptr;
    // Zero overall_damage means there is nothing to heal; a player without the damage component
    // cannot be healed either.
    return health && health->overall_damage > 0.0f;
}

// The item sound belongs to an item actually used: a kit at full health, a strike
// without an aircraft or a grenade without a thrower spends nothing and sounds nothing.
void store_item_controller::use_medic_kit() {
    if (medic_pack_count <= 0 || !player_can_be_healed()) return;
    // The player reference can be used directly because player_can_be_healed has just refreshed it
    // through find_player.
    player->send_message(msg::use_medic_kit);
    take_one(medic_pack_count, keys::medic_pack_count);
    common::send_to_first_tagged(tags::main_camera, medic_sound_message);
    set_gui_values();
}

void store_item_controller::consume_rocket() {
    // A rocket is spent only while there is a player. This just takes it from stock: no launch
    // message or sound is sent from here.
    if (!find_player() || rocket_count <= 0) return;
    take_one(rocket_count, keys::rocket_count);
    set_gui_values();
}

MM_COMPONENT(store_item_controller)
