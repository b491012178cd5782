/*
 * Keeps track of the weapon in hand and passes the player's requests on to it. At awake the list
 * is filled if it was left empty, each weapon gets the camera, and the stored weapon number is
 * selected through SwitchGun(int), which the cycling and message forms also use. The forwarding
 * methods act on CurrentGun and do nothing while it is empty. Every switch that gets past the
 * camera check ends in tutorial_hooks.
 */
#include "game/weapons/weapon_holder.h"

#include <string>

#include "engine/camera.h"
#include "engine/describe.h"
#include "engine/log.h"
#include "engine/platform/store.h"
#include "game/common/find_tagged.h"
#include "game/player/fps_controller.h"
#include "game/state/game_data.h"
#include "game/state/stored_keys.h"
#include "game/weapons/gun.h"
#include "game/common/run_state.h"
#include "game/common/tags.h"
#include "game/common/messages.h"

void WeaponHolder::describe(eng::Describe<WeaponHolder>& d) {
    d.field("FPScamera", &WeaponHolder::FPScamera);
    d.field("Guns", &WeaponHolder::Guns);
    d.field("GunIndex", &WeaponHolder::GunIndex);
    d.method<&WeaponHolder::switch_gun_message>("SwitchGun");
    d.method<&WeaponHolder::Shoot>(msg::Shoot);
    d.method<&WeaponHolder::Zoom>("Zoom");
    d.method<&WeaponHolder::Reload>("Reload");
    d.method<&WeaponHolder::ZoomAdjust>("ZoomAdjust");
    d.method<&WeaponHolder::HoldBreath>("HoldBreath");
    d.method<&WeaponHolder::hide_gun>(msg::hide_gun);
}

void WeaponHolder::awake() {
    // Weapons set through the Guns field keep their order; the children are searched only when
    // there are none. The order matters because a position in the list is the weapon's index.
    if (Guns.empty()) {
        std::vector<Gun*> found;
        game_object().get_components_in_children<Gun>(found, true);
        for (Gun* g : found) Guns.emplace_back(g);
    }
    eng::Camera* view = FPScamera.get();
    if (!view) eng::log_warning("GunHanddle on " + game_object().name() + ": FPScamera is not set; the weapons zoom no camera");
    for (const eng::Ref<Gun>& g : Guns) {
        if (!g || !view) continue;
        g->NormalCamera = eng::ObjectRef(&view->game_object());
        // The camera's field of view at this moment is handed to each weapon, so it is read before
        // any weapon is selected.
        g->fovTemp = view->field_of_view;
    }
    temp = game_data::Instance()->get_ist_weapon_no();
    SwitchGun(temp);
}

void WeaponHolder::SwitchGun(int index) {
    // A disabled view camera holds the weapon in hand; a holder set up without one still switches.
    const eng::Camera* view = FPScamera.get();
    // This also holds for the first selection in awake: with the camera disabled no weapon is
    // taken, and CurrentGun stays as it was.
    if (view && !view->enabled()) return;
    if (Guns.empty() && index >= 0) {
        GunIndex = index;  // nothing to activate: the holder only keeps the index
        tutorial_hooks();
        return;
    }
    // All weapons are put away before one is taken out, so no two are active together whatever was
    // active before.
    for (const eng::Ref<Gun>& g : Guns)
        if (g) g->SetActive(false);
    if (index < 0 || index >= weapon_count() || !Guns[index]) {
        eng::log_warning("GunHanddle: no weapon " + std::to_string(index) + "; the weapon in hand stays");
    } else {
        GunIndex = index;
        CurrentGun = Guns[index];
        CurrentGun->SetActive(true);
    }
    tutorial_hooks();
}

void WeaponHolder::tutorial_hooks() {
    const int tut = keys::get(eng::store(), keys::tut);
    // Each hint is sent at most once per holder, at the first switch made while the stored
    // tutorial step is 2 or 4. The flag is cleared even if no tutorial object receives the
    // message.
    if (tut == 2 && once_sniper) {
        common::send_to_first_tagged(tags::tutorial, msg::shoot_with_sniper);
        once_sniper = false;
    } else if (tut == 4 && once_rpg) {
        common::send_to_first_tagged(tags::tutorial, msg::shoot_with_rpg);
        once_rpg = false;
    }
}

void WeaponHolder::SwitchGun() {
    // With three weapons, 2 is followed by (2 + 1) % 3 = 0. The count is checked first because a
    // remainder by zero is undefined.
    temp = weapon_count() > 0 ? (temp + 1) % weapon_count() : 0;
    SwitchGun(temp);
}

void WeaponHolder::switch_gun_message(eng::Arg arg) {
    // A message may carry its index as an integer or a real number, the latter cut towards zero,
    // so 1.9 selects 1. Any other kind of argument, or none, means the next weapon.
    if (arg.kind == eng::Arg::Kind::integer) SwitchGun(arg.i);
    else if (arg.kind == eng::Arg::Kind::real) SwitchGun(static_cast<int>(arg.f));
    else SwitchGun();
}

void WeaponHolder::Shoot() {
    if (Gun* g = CurrentGun.get()) g->Shoot();
}

void WeaponHolder::Zoom() {
    if (Gun* g = CurrentGun.get()) g->Zoom();
}

void WeaponHolder::Reload() {
    if (Gun* g = CurrentGun.get()) g->Reload();
}

void WeaponHolder::ZoomAdjust(int delta) {
    if (Gun* g = CurrentGun.get()) g->ZoomDelta(delta);
}

void WeaponHolder::HoldBreath(int noiseMult) {
    if (Gun* g = CurrentGun.get())
        if (FPSController* motor = g->FPSmotor.get()) motor->Holdbreath(static_cast<float>(noiseMult));
}

void WeaponHolder::hide_gun() {
    // Zooming is shared state outside the weapon, so it is cleared even when there is no weapon to
    // hide. CurrentGun itself stays set.
    run::Zooming = false;
    if (Gun* g = CurrentGun.get()) g->game_object().set_active(false);
}

MM_COMPONENT_NAMED(WeaponHolder, "GunHanddle")
