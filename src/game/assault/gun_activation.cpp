/*
 * Switches between seven weapon slots. Number keys go straight to choose, while the HUD buttons
 * pass through choose_slot, which first tells the weapon out to put itself away; with a key, that
 * weapon notices the press in its own update. If another slot is still active, choose starts a
 * routine that brings the new weapon out after switch_delay. pending_running_ and pending_number_
 * describe that wait to active_slot and to later choices.
 */
#include "game/assault/gun_activation.h"

#include <string>

#include "engine/describe.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "game/assault/gun_controller.h"

void Gun_Activation::describe(eng::Describe<Gun_Activation>& d) {
    d.field("WeaponSlot01", &Gun_Activation::WeaponSlot01);
    d.field("WeaponSlot02", &Gun_Activation::WeaponSlot02);
    d.field("WeaponSlot03", &Gun_Activation::WeaponSlot03);
    d.field("WeaponSlot04", &Gun_Activation::WeaponSlot04);
    d.field("WeaponSlot05", &Gun_Activation::WeaponSlot05);
    d.field("WeaponSlot06", &Gun_Activation::WeaponSlot06);
    d.field("WeaponSlot07", &Gun_Activation::WeaponSlot07);
    d.method<&Gun_Activation::choose_slot>("choose_slot");
    d.method<&Gun_Activation::next_slot>("next_slot");
}

eng::Key Gun_Activation::key_of(int number) {
    // Relies on the digit keys having consecutive values in eng::Key: 3 gives num0 + 3.
    return static_cast<eng::Key>(static_cast<int>(eng::Key::num0) + number);
}

eng::GameObject* Gun_Activation::slot(int number) const {
    const eng::ObjectRef* slots[slot_count] = {&WeaponSlot01, &WeaponSlot02, &WeaponSlot03, &WeaponSlot04,
                                               &WeaponSlot05, &WeaponSlot06, &WeaponSlot07};
    if (number < 1 || number > slot_count) return nullptr;
    return slots[number - 1]->get();
}

bool Gun_Activation::chooses_other_than(int number, const eng::GameObject& weapon) const {
    const eng::GameObject* chosen = slot(number);
    return chosen && chosen != &weapon;
}

void Gun_Activation::update() {
    eng::Input& in = eng::input();
    for (int n = 1; n <= slot_count; ++n)
        if (in.key_down(key_of(n))) choose(n);
}

bool Gun_Activation::another_slot_active(int number) const {
    for (int n = 1; n <= slot_count; ++n) {
        const eng::GameObject* o = slot(n);
        // Tests active_self and not is_out, so a weapon still being put away counts and the
        // newcomer waits for it.
        if (n != number && o && o->active_self()) return true;
    }
    return false;
}

// A later choice replaces one still waiting, so two keys in a row never bring
// out two weapons.
void Gun_Activation::choose(int number) {
    // The number must already be 1 to 7, as it indexes warned_empty_. An empty slot returns before
    // the pending switch is touched, so that switch still goes ahead.
    eng::GameObject* weapon = slot(number);
    if (!weapon) {
        if (!warned_empty_[number - 1]) {
            warned_empty_[number - 1] = true;
            eng::log_warning("Gun_Activation on " + game_object().name() + ": weapon slot " +
                             std::to_string(number) + " is empty");
        }
        return;
    }
    if (pending_running_) {
        stop_routine(pending_);
        pending_running_ = false;
    }
    if (another_slot_active(number)) {
        pending_running_ = true;
        pending_number_ = number;
        pending_ = start_routine(activate_later(number));
    } else {
        activate(*weapon);
    }
}

void Gun_Activation::choose_slot(int number) {
    if (number < 1 || number > slot_count) {
        eng::log_warning("Gun_Activation on " + game_object().name() + ": no weapon slot " + std::to_string(number));
        return;
    }
    if (number == active_slot()) return;  // already out or on its way
    if (!slot(number)) return choose(number);  // warns once about the empty slot
    // is_out has already found both the object and its Gun_Controller, so neither is checked
    // again.
    for (int n = 1; n <= slot_count; ++n)
        if (n != number && is_out(n)) slot(n)->get_component<Gun_Controller>()->put_away();
    choose(number);
}

void Gun_Activation::next_slot() {
    const int from = active_slot();
    for (int step = 1; step <= slot_count; ++step) {
        // Wraps round the slots: from 6 the tries are 7, 1, 2 and so on, and from 0 they start at
        // 1.
        const int n = (from + step - 1) % slot_count + 1;
        if (slot(n)) return choose_slot(n);
    }
}

// A weapon not yet started that waits for its slot switches itself off on its first
// frame: it is not out.
bool Gun_Activation::is_out(int number) const {
    const eng::GameObject* o = slot(number);
    const Gun_Controller* gun = o ? o->get_component<Gun_Controller>() : nullptr;
    return gun && o->active_self() && !gun->wait_for_slot;
}

int Gun_Activation::active_slot() const {
    // The weapon on its way counts first: with 1 out and 2 coming, another tap on next moves on to
    // 3.
    if (pending_running_) return pending_number_;
    for (int n = 1; n <= slot_count; ++n)
        if (is_out(n)) return n;
    return 0;
}

eng::Routine Gun_Activation::activate_later(int number) {
    co_await eng::wait_seconds(switch_delay);
    pending_running_ = false;
    // Looked up again, as the slot's object may have gone during the wait.
    if (eng::GameObject* weapon = slot(number)) activate(*weapon);
}

void Gun_Activation::activate(eng::GameObject& weapon) {
    // Cleared before the object is switched on, or the weapon's start would switch it off again.
    if (Gun_Controller* gun = weapon.get_component<Gun_Controller>()) gun->wait_for_slot = false;
    weapon.set_active(true);
}

MM_COMPONENT(Gun_Activation)
