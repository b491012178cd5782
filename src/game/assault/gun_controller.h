// A keyboard-and-pointer driven assault weapon: input becomes boolean state
// flags that are mirrored onto the weapon's animator every frame; a magazine
// and reserve are counted and drawn as text; the weapon's clips call the small
// key-frame operations below (sounds, muzzle effects, ammunition, back to idle).
#pragma once
#include "engine/asset.h"
#include "engine/audio/audio_source.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
template <class S>
class DescribeStruct;
class Animator;
}  // namespace eng

// How the ammunition label is drawn.
struct text_style {
    static void describe(eng::DescribeStruct<text_style>& d);
    float font_size = 20.0f;
    eng::Color color = eng::colors::white;
};

// The state flags, one per animator parameter of the same name.
struct gun_flags {
    bool Idle = false, Move = false, Reload = false, Fire = false, EmptyReload = false, FastMove = false;
    bool ZoomIdle = false, ZoomMove = false, ZoomFire = false, MeleeAttack = false, Select = false;
    bool PutAway = false, DryFire = false, AltToAndFrom = false, AltFire = false, AltZoomFire = false;
    bool ReloadLoop = false, EndReload = false, AlternateTo = false, AlternateFrom = false;
    bool SwitchToAlt1 = false, SwitchToAlt2 = false;
};

class Gun_Controller : public eng::Component, public gun_flags {
public:
    static constexpr double reload_seconds = 1.5;

    static void describe(eng::Describe<Gun_Controller>& d);
    void start() override;
    void update() override;
    void late_update() override;
    // Switching the weapon off ends its routines: a reload or a fire-sound stop still
    // waiting is dropped with them, so neither is left pending for good.
    void on_disable() override;

    // ---- key-frame operations: sounds ----
    void PlayFireSound() { play(FireSound); }
    void PlayCockSound() { play(CockSound); }
    void PlayMeleeSound() { play(MeleeSound); }
    void PlayPutawaySound() { play(PutawaySound); }
    void PlayRetrieveSound() { play(RetrieveSound); }
    void PlaySwitchSound() { play(SwitchSound); }
    void PlayReloadPart1Sound() { play(ReloadPart1Sound); }
    void PlayReloadPart2Sound() { play(ReloadPart2Sound); }
    void PlayReloadPart3Sound() { play(ReloadPart3Sound); }
    void PlayReloadPart4Sound() { play(ReloadPart4Sound); }
    void PlayReloadPart5Sound() { play(ReloadPart5Sound); }
    void PlayReloadPart6Sound() { play(ReloadPart6Sound); }
    void PlayReloadPart7Sound() { play(ReloadPart7Sound); }
    void PlayReloadPart8Sound() { play(ReloadPart8Sound); }
    void PlayBoltPart1Sound() { play(BoltPart1Sound); }
    void PlayBoltPart2Sound() { play(BoltPart2Sound); }
    void PlayFlapPart1Sound() { play(FlapPart1Sound); }
    void PlayFlapPart2Sound() { play(FlapPart2Sound); }
    void PlaySlideSound() { play(SlideSound); }
    eng::Routine StopFireSound();

    // ---- key-frame operations: effects, ammunition, state ----
    eng::Routine AddSingleFireEffects();
    void AutoFireAmmoCounter();
    void SingleFireAmmoCounter();
    void AddAmmo();
    void AddShotgunAmmo();
    void PlayReloadLoop();
    void EndReloadToIdle();
    void ReloadToIdle();
    void AltFireToIdle();
    void AltZoomFireToIdle();
    void DisableSelectAnim();
    eng::Routine AltToAndFromDelay();
    void AltToChangeLayerWeight();
    void AltFromChangeLayerWeight();
    void ShowCollimator() { show(Collimator_, true); }
    void HideCollimator() { show(Collimator_, false); }
    void Deactivation();

    bool reload_pending() const { return reload_pending_; }
    // The weapon starts its put-away clip, as a number key choosing another weapon does
    // (a slot button asks for it through the slots).
    void put_away();
    // The primary trigger: the pointer's first button, or the HUD's fire button handed over
    // through trigger_held.
    bool primary_held() const;
    // True while the magazine is being filled (either reload clip, or its refill wait).
    bool reloading() const { return Reload || EmptyReload || reload_pending_; }

    // Set each frame by whoever hands the HUD's fire button to this weapon (the assault
    // loadout): held this frame. The weapon sees it as its primary trigger.
    bool trigger_held = false;
    // Whether the pointer's first button is a trigger too. A touch mission that hands over the
    // HUD's fire button turns it off: there a press is also a drag of the look, which must not fire.
    bool pointer_trigger = true;
    // Gun_Activation clears this before it switches the weapon on for the first time,
    // so a weapon chosen before its first frame does not switch itself straight off.
    bool wait_for_slot = true;

    // ---- editor fields ----
    eng::Ref<eng::Animator> animator;
    int AmmoQuantity = 30;
    int AmmoReserve = 90;
    int HasAlternateFireMode = 0;
    int IsShotgun = 0;
    float CounterSpeed = 2.0f;
    text_style mystyle;
    eng::ObjectRef MuzzleFlash1, MuzzleFlash2, MuzzleFlashLight, ShellEjecting;
    eng::ObjectRef Crosshair_, Collimator_;
    eng::ObjectRef AmmoIcon1, AmmoIcon2;
    eng::Ref<eng::AudioSource> FireSound, DryFireSound, CockSound, RetrieveSound, PutawaySound, ZoomSound;
    eng::Ref<eng::AudioSource> ReloadPart1Sound, ReloadPart2Sound, ReloadPart3Sound, ReloadPart4Sound;
    eng::Ref<eng::AudioSource> ReloadPart5Sound, ReloadPart6Sound, ReloadPart7Sound, ReloadPart8Sound;
    eng::Ref<eng::AudioSource> MeleeSound, SwitchSound, BoltPart1Sound, BoltPart2Sound;
    eng::Ref<eng::AudioSource> FlapPart1Sound, FlapPart2Sound, SlideSound;
    // Each cartridge taken from the magazine is a shot along the screen centre: a player bullet
    // that carries ShotDamage (three times that to a head). 0: the weapon only shows its shots.
    float ShotDamage = 0.0f;
    eng::PrefabRef player_bullet;
    eng::ObjectRef BulletStart;  // where the bullets leave; the weapon's own object when unset
    eng::PrefabRef SpentCasing;  // thrown out to the right at ShellEjecting with each shot

    // ---- runtime ----
    int clip = 0;

private:
    struct Buttons;
    static constexpr float head_multiplier = 3.0f;
    void fire_round();
    void throw_casing();
    void spend_cartridge();
    static void play(const eng::Ref<eng::AudioSource>& source);
    static void stop(const eng::Ref<eng::AudioSource>& source);
    static void show(const eng::ObjectRef& object, bool on);
    bool alternate_mode() const { return IsShotgun == 1 ? SwitchToAlt2 : SwitchToAlt1; }
    void show_mode_icons();
    void sanitize_ammo();
    void start_fire_sound_stop();
    void dry_fire_sound();
    eng::Routine reload_after_delay();
    bool number_key_puts_away() const;
    void recall_on_own_key();

    // Input rules, in the order they run each frame.
    void alternate_mode_rules(const Buttons& b);
    void slot_and_move_rules(const Buttons& b);
    void reload_rules(const Buttons& b);
    void fire_rules(const Buttons& b);
    void run_and_zoom_rules(const Buttons& b);
    void zoom_fire_rules(const Buttons& b);
    void zoom_move_rules(const Buttons& b);
    void melee_rules(const Buttons& b);
    void mirror_flags(bool melee_released);

    bool reload_pending_ = false;
    bool fire_sound_stop_pending_ = false;
    bool trigger_was_held_ = false;
    bool warned_no_bullet_ = false;
    bool alarmed_ = false;  // its first shot that hits something alarms the game's own soldiers
};
