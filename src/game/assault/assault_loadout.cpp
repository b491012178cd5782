/*
 * Swaps the player's rifles for a kit of weapons held under the main camera. start() finds the
 * player and HUD, spawns the kit and picks the first slot; update() then keeps the rifles and
 * their controls hidden, passes the fire button's state to the weapon that is out, and keeps
 * picture and controls in step. Nearly all of it goes through slots(), which gives null while
 * there is no kit, so each user checks for that.
 */
#include "game/assault/assault_loadout.h"

#include "engine/camera.h"
#include "engine/describe.h"
#include "engine/log.h"
#include "engine/world.h"
#include "game/assault/gun_activation.h"
#include "game/assault/gun_controller.h"
#include "game/common/find_tagged.h"
#include "game/common/hud_link.h"
#include "game/common/messages.h"
#include "game/common/tags.h"
#include "game/weapons/gun.h"
#include "game/state/accessibility.h"
#include "game/weapons/hold_to_fire_button.h"
#include "game/weapons/weapon_holder.h"

namespace {
constexpr const char* fire_button_path = "Controls/FireButton";
constexpr const char* hud_controls_path = "Controls";
}

void assault_loadout::describe(eng::Describe<assault_loadout>& d) {
    d.field("kit", &assault_loadout::kit);
    d.field("hand_offset", &assault_loadout::hand_offset);
    d.field("first_slot", &assault_loadout::first_slot);
    d.field("rifle_controls", &assault_loadout::rifle_controls);
    d.field("weapon_picture", &assault_loadout::weapon_picture);
    d.field("assault_controls", &assault_loadout::assault_controls);
    d.method<&assault_loadout::next_weapon>("next_weapon");
    d.method<&assault_loadout::choose_weapon>("choose_weapon");
}

void assault_loadout::start() {
    player_ = eng::ObjectRef(common::tagged(tags::player));
    hud_ = eng::ObjectRef(common::tagged(tags::ingamegui));
    // Comes before the slot setup below, since slots() finds nothing until kit_in_hand is set.
    take_kit_in_hand();
    put_rifles_away();
    hide_rifle_controls();
    // The fire button starts and stops firing with a tap when the player chose so.
    if (eng::GameObject* hud = hud_.get())
        if (eng::GameObject* button = hud->transform().find(fire_button_path))
            if (hold_to_fire_button* b = button->get_component<hold_to_fire_button>())
                b->set_toggles(accessibility::current().fire_toggle);
    if (Gun_Activation* s = slots()) {
        for (int n = 1; n <= Gun_Activation::slot_count; ++n)
            if (eng::GameObject* w = s->slot(n))
                if (Gun_Controller* g = w->get_component<Gun_Controller>()) g->pointer_trigger = false;
        s->choose_slot(first_slot);
    }
    // The picture already shows this slot, so the first update sends no needless switch.
    pictured_slot_ = first_slot;
}

void assault_loadout::next_weapon() {
    // Weapon changes are accepted only while the HUD is in play; the first choice in start() calls
    // the slots directly and skips this test.
    if (Gun_Activation* s = slots(); s && hud_link::mode(hud_.get()) == hud_link::in_play) s->next_slot();
}

void assault_loadout::choose_weapon(int slot) {
    if (Gun_Activation* s = slots(); s && hud_link::mode(hud_.get()) == hud_link::in_play) s->choose_slot(slot);
}

// The picture starts on the first slot's weapon; any change of weapon turns it over.
void assault_loadout::follow_weapon_picture() {
    const Gun_Activation* s = slots();
    const int out = s ? s->active_slot() : 0;
    // 0 stands for no weapon out and leaves the picture alone. Going from slot 1 to 2 sends one
    // message, and later frames with 2 still out send none.
    if (out == 0 || out == pictured_slot_) return;
    pictured_slot_ = out;
    if (eng::GameObject* picture = weapon_picture.get()) picture->send_message(msg::SwitchButton);
}

// The kit goes where the rifles are held: under the camera that shows the player's view.
void assault_loadout::take_kit_in_hand() {
    eng::Camera* view = eng::Camera::main();
    if (!kit || !view) {
        eng::log_warning(std::string("assault_loadout on ") + game_object().name() +
                         (kit ? ": no main camera to hold the kit" : ": no kit to take in hand"));
        return;
    }
    eng::GameObject* k = eng::world().instantiate(kit, eng::Vec3(0.0f), eng::quat_identity, &view->game_object());
    if (!k) return;
    // Set after parenting, so the offset is measured from the camera and the kit moves with the
    // view.
    k->transform().set_local_position(hand_offset);
    k->transform().set_local_rotation(eng::quat_identity);
    kit_in_hand = k->ref();
}

// The rifles stay on the player (its weapon holder keeps them) but none is out: the HUD's fire
// button would otherwise fire one of them too. Anything that brings one out again is undone.
void assault_loadout::put_rifles_away() {
    eng::GameObject* p = player_.get();
    WeaponHolder* holder = p ? p->get_component<WeaponHolder>() : nullptr;
    if (!holder) return;
    for (const eng::Ref<Gun>& g : holder->Guns)
        if (g && (g->Active || g->game_object().active_self())) g->SetActive(false);
}

void assault_loadout::hide_rifle_controls() {
    eng::GameObject* hud = hud_.get();
    if (!hud) return;
    for (const std::string& path : rifle_controls)
        if (eng::GameObject* c = hud->transform().find(path); c && c->active_self()) c->set_active(false);
}

Gun_Activation* assault_loadout::slots() const {
    eng::GameObject* k = kit_in_hand.get();
    return k ? k->get_component<Gun_Activation>() : nullptr;
}

Gun_Controller* assault_loadout::weapon_out() const {
    const Gun_Activation* s = slots();
    eng::GameObject* w = s ? s->slot(s->active_slot()) : nullptr;
    // A chosen weapon whose object is inactive does not count as out, so it gets no trigger.
    return w && w->active_self() ? w->get_component<Gun_Controller>() : nullptr;
}

bool assault_loadout::fire_button_held() const {
    eng::GameObject* hud = hud_.get();
    if (hud_link::mode(hud) != hud_link::in_play) return false;
    eng::GameObject* button = hud->transform().find(fire_button_path);
    // A button hidden by itself or by a parent counts as released, so firing does not go on after
    // the controls vanish.
    const hold_to_fire_button* b = button && button->active_in_hierarchy() ? button->get_component<hold_to_fire_button>() : nullptr;
    return b && b->firing();
}

// Only the weapon out takes the trigger; one being put away lets go of it.
void assault_loadout::hand_over_trigger() {
    const Gun_Activation* s = slots();
    if (!s) return;
    Gun_Controller* out = weapon_out();
    const bool held = fire_button_held();
    for (int n = 1; n <= Gun_Activation::slot_count; ++n) {
        eng::GameObject* w = s->slot(n);
        // Every slot is written on each call, not just the active one. With slot 2 out and the
        // button held, slot 2 gets true and the others false; with no weapon out, all get false.
        if (Gun_Controller* g = w ? w->get_component<Gun_Controller>() : nullptr) g->trigger_held = held && g == out;
    }
}

void assault_loadout::update() {
    put_rifles_away();
    hide_rifle_controls();
    hand_over_trigger();
    follow_weapon_picture();
    show_assault_controls();
}

void assault_loadout::show_assault_controls() {
    eng::GameObject* mine = assault_controls.get();
    if (!mine) return;
    eng::GameObject* hud = hud_.get();
    const eng::GameObject* controls = hud ? hud->transform().find(hud_controls_path) : nullptr;
    // These controls follow the HUD's own: they show only in play and while the Controls object is
    // visible along with its parents.
    const bool on = hud_link::mode(hud) == hud_link::in_play && controls && controls->active_in_hierarchy();
    // Compares first, so set_active() is called only on a change.
    if (mine->active_self() != on) mine->set_active(on);
}

MM_COMPONENT(assault_loadout)
