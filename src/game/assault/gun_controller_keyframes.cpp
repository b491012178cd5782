// Gun_Controller: the operations the weapon's clips call at their key frames,
// and the mirroring of the state flags onto the animator.
#include <algorithm>
#include <initializer_list>

#include "engine/anim/animator.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/world.h"
#include "game/assault/gun_controller.h"
#include "game/weapons/weapon_sound.h"

// The weapon's sounds follow the sound setting, like every other weapon's.
void Gun_Controller::play(const eng::Ref<eng::AudioSource>& source) { weapon_sound::play(source.get()); }

void Gun_Controller::stop(const eng::Ref<eng::AudioSource>& source) {
    if (eng::AudioSource* s = source.get()) s->stop();
}

// One pending stop at a time: held buttons ask for it every frame.
void Gun_Controller::start_fire_sound_stop() {
    if (fire_sound_stop_pending_) return;
    fire_sound_stop_pending_ = true;
    start_routine(StopFireSound());
}

eng::Routine Gun_Controller::StopFireSound() {
    co_await eng::wait_seconds(1.0);
    fire_sound_stop_pending_ = false;
    stop(FireSound);
}

void Gun_Controller::dry_fire_sound() {
    stop(FireSound);
    play(DryFireSound);
}

eng::Routine Gun_Controller::AddSingleFireEffects() {
    for (const eng::ObjectRef* o : {&MuzzleFlash1, &MuzzleFlash2, &MuzzleFlashLight, &ShellEjecting})
        show(*o, true);
    co_await eng::wait_seconds(0.05);
    for (const eng::ObjectRef* o : {&MuzzleFlash1, &MuzzleFlash2, &MuzzleFlashLight, &ShellEjecting})
        show(*o, false);
}

void Gun_Controller::AutoFireAmmoCounter() {
    if (!primary_held() || clip < 1) return;
    CounterSpeed -= 1.0f;
    if (CounterSpeed <= 0.0f) {
        spend_cartridge();
        CounterSpeed = 2.0f;
    }
}

void Gun_Controller::SingleFireAmmoCounter() {
    if (primary_held() && clip > 0) spend_cartridge();
}

// The magazine is refilled from the reserve 1.5 s after the reload clip asks.
// The cartridges move in one step when the wait is over, so shots fired
// meanwhile or a second request during the wait never create or lose any.
void Gun_Controller::AddAmmo() {
    if (reload_pending_) return;
    reload_pending_ = true;
    start_routine(reload_after_delay());
}

// A weapon put away in the middle of its reload loses that reload (its routine dies with
// the weapon's switching off); the next reload clip asks again.
void Gun_Controller::on_disable() {
    reload_pending_ = false;
    fire_sound_stop_pending_ = false;
}

eng::Routine Gun_Controller::reload_after_delay() {
    co_await eng::wait_seconds(reload_seconds);
    reload_pending_ = false;
    const int moved = std::clamp(AmmoQuantity - clip, 0, std::max(AmmoReserve, 0));
    clip += moved;
    AmmoReserve -= moved;
}

// One shell per call, taken from the reserve; the loop ends when the tube is
// full or the reserve is empty.
void Gun_Controller::AddShotgunAmmo() {
    if (clip < AmmoQuantity && AmmoReserve > 0) {
        clip += 1;
        AmmoReserve -= 1;
    }
    if (clip >= AmmoQuantity || AmmoReserve <= 0) {
        ReloadLoop = false;
        EndReload = true;
    }
}

void Gun_Controller::PlayReloadLoop() {
    Reload = false;
    ReloadLoop = true;
}

void Gun_Controller::EndReloadToIdle() {
    EndReload = false;
    Idle = true;
}

void Gun_Controller::ReloadToIdle() {
    Reload = false;
    Idle = true;
}

void Gun_Controller::AltFireToIdle() {
    AltFire = Fire = false;
    Idle = true;
}

void Gun_Controller::AltZoomFireToIdle() {
    AltZoomFire = false;
    ZoomIdle = true;
}

void Gun_Controller::DisableSelectAnim() {
    Select = PutAway = false;
    Idle = true;
    show(Crosshair_, true);
}

eng::Routine Gun_Controller::AltToAndFromDelay() {
    co_await eng::wait_seconds(0.2);
    AltToAndFrom = AlternateTo = false;
}

void Gun_Controller::AltToChangeLayerWeight() {
    if (eng::Animator* a = animator.get()) a->set_layer_weight(1, 1.0f);
    Idle = true;
    AlternateTo = false;
}

void Gun_Controller::AltFromChangeLayerWeight() {
    if (eng::Animator* a = animator.get()) a->set_layer_weight(1, 0.0f);
    Idle = true;
    AlternateFrom = false;
}

void Gun_Controller::Deactivation() {
    // Every flag ends, the fire mode too: the weapon comes back in its normal mode.
    static_cast<gun_flags&>(*this) = gun_flags{};
    show(AmmoIcon1, true);
    show(AmmoIcon2, false);
    show(Crosshair_, false);
    game_object().set_active(false);
}

namespace {

struct mirror_row {
    bool gun_flags::*flag;
    const char* param;
    std::initializer_list<const char*> cleared;
};

// For each flag that is set, in this order: its parameter true, these false.
const mirror_row mirror_rows[] = {
    {&gun_flags::Idle, "Idle", {"AltToAndFrom", "AlternateTo", "AlternateFrom", "Move", "DryFire", "FastMove",
                                "Reload", "ReloadLoop", "EndReload", "Fire", "AltFire", "EmptyReload", "ZoomIdle",
                                "MeleeAttack", "Select"}},
    {&gun_flags::Move, "Move", {"Idle", "FastMove", "Reload", "Fire", "EmptyReload", "MeleeAttack", "ZoomMove",
                                "DryFire"}},
    {&gun_flags::Reload, "Reload", {"Move", "FastMove", "Idle", "Fire", "EndReload", "ReloadLoop", "EmptyReload",
                                    "MeleeAttack"}},
    {&gun_flags::Fire, "Fire", {"Move", "Idle", "Select", "FastMove", "Reload", "EmptyReload", "MeleeAttack"}},
    {&gun_flags::EmptyReload, "EmptyReload", {"Move", "Idle", "FastMove", "EndReload", "ReloadLoop", "ZoomMove",
                                              "ZoomIdle", "Fire", "Reload", "MeleeAttack"}},
    {&gun_flags::FastMove, "FastMove", {"EmptyReload", "Move", "Idle", "Fire", "Reload", "MeleeAttack"}},
    {&gun_flags::ZoomIdle, "ZoomIdle", {"FastMove", "Idle", "ZoomFire", "ZoomMove", "AltZoomFire"}},
    {&gun_flags::ZoomFire, "ZoomFire", {"AltZoomFire", "ZoomIdle", "Idle", "ZoomMove"}},
    {&gun_flags::ZoomMove, "ZoomMove", {"ZoomFire", "AltZoomFire", "ZoomIdle", "Idle", "Move"}},
    {&gun_flags::MeleeAttack, "MeleeAttack", {"Idle"}},
    {&gun_flags::Select, "Select", {"PutAway"}},
    {&gun_flags::PutAway, "PutAway", {"Fire", "Idle", "Select", "FastMove"}},
    {&gun_flags::DryFire, "DryFire", {"Fire", "ZoomFire", "Idle", "EmptyReload"}},
    {&gun_flags::AlternateTo, "AlternateTo", {"Idle"}},
    {&gun_flags::AlternateFrom, "AlternateFrom", {"AlternateTo", "Idle"}},
    {&gun_flags::AltToAndFrom, "AltToAndFrom", {"Idle"}},
    {&gun_flags::ReloadLoop, "ReloadLoop", {"EndReload", "Reload", "Idle", "Fire", "Move"}},
    {&gun_flags::EndReload, "EndReload", {"Reload", "Move", "FastMove", "Idle", "Fire", "ReloadLoop", "EmptyReload",
                                          "MeleeAttack"}},
    {&gun_flags::AltFire, "AltFire", {"Fire", "Move", "Idle", "Select", "FastMove", "Reload", "EmptyReload",
                                      "MeleeAttack"}},
    {&gun_flags::AltZoomFire, "AltZoomFire", {"ZoomFire", "ZoomIdle", "Idle", "ZoomMove"}},
};

}  // namespace

void Gun_Controller::mirror_flags(bool melee_released) {
    eng::Animator* a = animator.get();
    if (!a) return;
    const gun_flags& flags = *this;
    for (const mirror_row& row : mirror_rows) {
        const bool set = flags.*row.flag || (row.flag == &gun_flags::Idle && melee_released);
        if (!set) continue;
        a->set_bool(row.param, true);
        for (const char* p : row.cleared) a->set_bool(p, false);
        // The extras some rows carry.
        if (row.flag == &gun_flags::Move) {
            show(Crosshair_, true);
            show(Collimator_, false);
        } else if (row.flag == &gun_flags::AlternateTo) {
            a->set_bool("AlternateFrom", true);
        }
    }
}
