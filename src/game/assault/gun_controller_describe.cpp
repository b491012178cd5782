// Gun_Controller: its editor fields and the operations callable by name.
#include "engine/anim/animator.h"
#include "engine/describe.h"
#include "game/assault/gun_controller.h"

namespace {

void describe_fields(eng::Describe<Gun_Controller>& d) {
    using G = Gun_Controller;
    d.field("animator", &G::animator);
    d.field("AmmoQuantity", &G::AmmoQuantity);
    d.field("AmmoReserve", &G::AmmoReserve);
    d.field("HasAlternateFireMode", &G::HasAlternateFireMode);
    d.field("IsShotgun", &G::IsShotgun);
    d.field("CounterSpeed", &G::CounterSpeed);
    d.field("mystyle", &G::mystyle);
    d.field("MuzzleFlash1", &G::MuzzleFlash1);
    d.field("MuzzleFlash2", &G::MuzzleFlash2);
    d.field("MuzzleFlashLight", &G::MuzzleFlashLight);
    d.field("ShellEjecting", &G::ShellEjecting);
    d.field("Crosshair_", &G::Crosshair_);
    d.field("Collimator_", &G::Collimator_);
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
    d.field("ShotDamage", &G::ShotDamage);
    d.field("player_bullet", &G::player_bullet);
    d.field("BulletStart", &G::BulletStart);
    d.field("SpentCasing", &G::SpentCasing);
}

void describe_sound_calls(eng::Describe<Gun_Controller>& d) {
    using G = Gun_Controller;
    d.method("PlayFireSound", &G::PlayFireSound);
    d.method("PlayCockSound", &G::PlayCockSound);
    d.method("PlayMeleeSound", &G::PlayMeleeSound);
    d.method("PlayPutawaySound", &G::PlayPutawaySound);
    d.method("PlayRetrieveSound", &G::PlayRetrieveSound);
    d.method("PlaySwitchSound", &G::PlaySwitchSound);
    d.method("PlayReloadPart1Sound", &G::PlayReloadPart1Sound);
    d.method("PlayReloadPart2Sound", &G::PlayReloadPart2Sound);
    d.method("PlayReloadPart3Sound", &G::PlayReloadPart3Sound);
    d.method("PlayReloadPart4Sound", &G::PlayReloadPart4Sound);
    d.method("PlayReloadPart5Sound", &G::PlayReloadPart5Sound);
    d.method("PlayReloadPart6Sound", &G::PlayReloadPart6Sound);
    d.method("PlayReloadPart7Sound", &G::PlayReloadPart7Sound);
    d.method("PlayReloadPart8Sound", &G::PlayReloadPart8Sound);
    d.method("PlayBoltPart1Sound", &G::PlayBoltPart1Sound);
    d.method("PlayBoltPart2Sound", &G::PlayBoltPart2Sound);
    d.method("PlayFlapPart1Sound", &G::PlayFlapPart1Sound);
    d.method("PlayFlapPart2Sound", &G::PlayFlapPart2Sound);
    d.method("PlaySlideSound", &G::PlaySlideSound);
    d.method("StopFireSound", &G::StopFireSound);
}

void describe_key_frames(eng::Describe<Gun_Controller>& d) {
    using G = Gun_Controller;
    d.method("AddSingleFireEffects", &G::AddSingleFireEffects);
    d.method("AutoFireAmmoCounter", &G::AutoFireAmmoCounter);
    d.method("SingleFireAmmoCounter", &G::SingleFireAmmoCounter);
    d.method("AddAmmo", &G::AddAmmo);
    d.method("AddShotgunAmmo", &G::AddShotgunAmmo);
    d.method("PlayReloadLoop", &G::PlayReloadLoop);
    d.method("EndReloadToIdle", &G::EndReloadToIdle);
    d.method("ReloadToIdle", &G::ReloadToIdle);
    d.method("AltFireToIdle", &G::AltFireToIdle);
    d.method("AltZoomFireToIdle", &G::AltZoomFireToIdle);
    d.method("DisableSelectAnim", &G::DisableSelectAnim);
    d.method("AltToAndFromDelay", &G::AltToAndFromDelay);
    d.method("AltToChangeLayerWeight", &G::AltToChangeLayerWeight);
    d.method("AltFromChangeLayerWeight", &G::AltFromChangeLayerWeight);
    d.method("ShowCollimator", &G::ShowCollimator);
    d.method("HideCollimator", &G::HideCollimator);
    d.method("Deactivation", &G::Deactivation);
}

}  // namespace

void Gun_Controller::describe(eng::Describe<Gun_Controller>& d) {
    describe_fields(d);
    describe_sounds(d);
    describe_sound_calls(d);
    describe_key_frames(d);
}

MM_COMPONENT(Gun_Controller)
