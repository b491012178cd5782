// Gun_Controller: its editor fields and the operations callable by name.
#include "engine/anim/animator.h"
#include "engine/describe.h"
#include "game/assault/gun_controller.h"

namespace {

// Each row ties a text name to a member pointer. The name is a plain string that the compiler does
// not compare with the member, so renaming one leaves the other behind. These helpers are free
// functions, so each member they list must be accessible from outside the class.
void describe_fields(eng::Describe<Gun_Controller>& d) {
    using G = Gun_Controller;
    d.field("animator", &G::animator);
    // The size a reload fills up to, not the rounds loaded now; those are in clip. With
    // AmmoQuantity 30, clip 12 and AmmoReserve 10, reload_after_delay moves 10, leaving clip at 22
    // and the reserve at 0.
    d.field("AmmoQuantity", &G::AmmoQuantity);
    d.field("AmmoReserve", &G::AmmoReserve);
    d.field("HasAlternateFireMode", &G::HasAlternateFireMode);
    d.field("IsShotgun", &G::IsShotgun);
    // Both a setting and a running countdown: AutoFireAmmoCounter takes 1 off per counted call,
    // spends a cartridge at 0 or below, then sets it to 2. Starting from 1, the first call fires,
    // then every second one.
    d.field("CounterSpeed", &G::CounterSpeed);
    d.field("mystyle", &G::mystyle);
    d.field("MuzzleFlash1", &G::MuzzleFlash1);
    d.field("MuzzleFlash2", &G::MuzzleFlash2);
    d.field("MuzzleFlashLight", &G::MuzzleFlashLight);
    // Serves twice: AddSingleFireEffects shows it for 0.05 s along with the flashes, and
    // throw_casing takes the casing's position and rotation from it. Left empty, no casing is
    // thrown.
    d.field("ShellEjecting", &G::ShellEjecting);
    d.field("Crosshair_", &G::Crosshair_);
    d.field("Collimator_", &G::Collimator_);
    // Deactivation shows this icon and hides AmmoIcon2, to match the fire mode it resets.
    d.field("AmmoIcon1", &G::AmmoIcon1);
    d.field("AmmoIcon2", &G::AmmoIcon2);
}

void describe_sounds(eng::Describe<Gun_Controller>& d) {
    using G = Gun_Controller;
    d.field("FireSound", &G::FireSound);
    d.field("DryFireSound", &G::DryFireSound);
    d.field("ReloadPart1Sound", &G::ReloadPart1Sound);
    d.field("ReloadPart2Sound", &G::ReloadPart2Sound);
    d.field("ReloadPart3Sound", &G::ReloadPart3Sound);
    d.field("ReloadPart4Sound", &G::ReloadPart4Sound);
    d.field("ReloadPart5Sound", &G::ReloadPart5Sound);
    d.field("ReloadPart6Sound", &G::ReloadPart6Sound);
    d.field("ReloadPart7Sound", &G::ReloadPart7Sound);
    d.field("ReloadPart8Sound", &G::ReloadPart8Sound);
    d.field("CockSound", &G::CockSound);
    d.field("RetrieveSound", &G::RetrieveSound);
    d.field("PutawaySound", &G::PutawaySound);
    d.field("ZoomSound", &G::ZoomSound);
    d.field("MeleeSound", &G::MeleeSound);
    d.field("SwitchSound", &G::SwitchSound);
    d.field("BoltPart1Sound", &G::BoltPart1Sound);
    d.field("BoltPart2Sound", &G::BoltPart2Sound);
    d.field("FlapPart1Sound", &G::FlapPart1Sound);
    d.field("FlapPart2Sound", &G::FlapPart2Sound);
    d.field("SlideSound", &G::SlideSound);
    // At 0 or below, fire_round returns before casting its ray, yet the cartridge is still spent
    // and its casing thrown.
    d.field("ShotDamage", &G::ShotDamage);
    d.field("player_bullet", &G::player_bullet);
    d.field("BulletStart", &G::BulletStart);
    d.field("SpentCasing", &G::SpentCasing);
}

void describe_sound_calls(eng::Describe<Gun_Controller>& d) {
    using G = Gun_Controller;
    d.method<&G::PlayFireSound>("PlayFireSound");
    d.method<&G::PlayCockSound>("PlayCockSound");
    d.method<&G::PlayMeleeSound>("PlayMeleeSound");
    d.method<&G::PlayPutawaySound>("PlayPutawaySound");
    d.method<&G::PlayRetrieveSound>("PlayRetrieveSound");
    d.method<&G::PlaySwitchSound>("PlaySwitchSound");
    d.method<&G::PlayReloadPart1Sound>("PlayReloadPart1Sound");
    d.method<&G::PlayReloadPart2Sound>("PlayReloadPart2Sound");
    d.method<&G::PlayReloadPart3Sound>("PlayReloadPart3Sound");
    d.method<&G::PlayReloadPart4Sound>("PlayReloadPart4Sound");
    d.method<&G::PlayReloadPart5Sound>("PlayReloadPart5Sound");
    d.method<&G::PlayReloadPart6Sound>("PlayReloadPart6Sound");
    d.method<&G::PlayReloadPart7Sound>("PlayReloadPart7Sound");
    d.method<&G::PlayReloadPart8Sound>("PlayReloadPart8Sound");
    d.method<&G::PlayBoltPart1Sound>("PlayBoltPart1Sound");
    d.method<&G::PlayBoltPart2Sound>("PlayBoltPart2Sound");
    d.method<&G::PlayFlapPart1Sound>("PlayFlapPart1Sound");
    d.method<&G::PlayFlapPart2Sound>("PlayFlapPart2Sound");
    d.method<&G::PlaySlideSound>("PlaySlideSound");
    // A routine: it waits 1 s before it clears the pending flag that start_fire_sound_stop tests
    // and stops FireSound.
    d.method<&G::StopFireSound>("StopFireSound");
}

void describe_key_frames(eng::Describe<Gun_Controller>& d) {
    using G = Gun_Controller;
    d.method<&G::AddSingleFireEffects>("AddSingleFireEffects");
    d.method<&G::AutoFireAmmoCounter>("AutoFireAmmoCounter");
    d.method<&G::SingleFireAmmoCounter>("SingleFireAmmoCounter");
    d.method<&G::AddAmmo>("AddAmmo");
    d.method<&G::AddShotgunAmmo>("AddShotgunAmmo");
    // The shell-by-shell reload passes through three flags: this call swaps Reload for ReloadLoop,
    // AddShotgunAmmo swaps that for EndReload once the weapon is full or the reserve is empty, and
    // EndReloadToIdle ends in Idle.
    d.method<&G::PlayReloadLoop>("PlayReloadLoop");
    d.method<&G::EndReloadToIdle>("EndReloadToIdle");
    d.method<&G::ReloadToIdle>("ReloadToIdle");
    d.method<&G::AltFireToIdle>("AltFireToIdle");
    d.method<&G::AltZoomFireToIdle>("AltZoomFireToIdle");
    d.method<&G::DisableSelectAnim>("DisableSelectAnim");
    d.method<&G::AltToAndFromDelay>("AltToAndFromDelay");
    d.method<&G::AltToChangeLayerWeight>("AltToChangeLayerWeight");
    d.method<&G::AltFromChangeLayerWeight>("AltFromChangeLayerWeight");
    d.method<&G::ShowCollimator>("ShowCollimator");
    d.method<&G::HideCollimator>("HideCollimator");
    d.method<&G::Deactivation>("Deactivation");
}

}  // namespace

void Gun_Controller::describe(eng::Describe<Gun_Controller>& d) {
    describe_fields(d);
    describe_sounds(d);
    describe_sound_calls(d);
    describe_key_frames(d);
}

MM_COMPONENT(Gun_Controller)
