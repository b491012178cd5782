// Gun: the weapon's state machine (ready, cooldown, bolting, reload-needed,
// reloading), one step per frame, and the reload request.
#include <algorithm>

#include "engine/anim/clip_player.h"
#include "engine/world.h"
#include "game/player/fps_controller.h"
#include "game/weapons/gun.h"

namespace {

void show(const eng::ObjectRef& o, bool on) {
    if (eng::GameObject* g = o.get()) g->set_active(on);
}

}  // namespace

// Each call runs one state, so a state set here acts on the next call. While gunState is no_state
// nothing happens, and Shoot refuses too because it needs ready.
void Gun::step_state() {
    switch (gunState) {
        case ready: step_ready(); break;
        case cooldown:
            // Counted from the shot, since after_shot stamps cooldowntime; with the default 0.8, a
            // shot at 10.0 is ready again at 10.8.
            if (eng::time() >= cooldowntime + CooldownTime) gunState = ready;
            break;
        case bolting: step_bolting(); break;
        case reload_needed: step_reload_needed(); break;
        case reloading: step_reloading(); break;
        default: break;
    }
}

void Gun::step_ready() {
    eng::Animation& anim = *animation_;
    anim.clip = SemiAuto && InfinityAmmo ? ShootPose : IdlePose;
    anim.cross_fade(eng::Name(anim.clip), 1.0f, true);
    // A round is still loaded. Otherwise the magazine decides: Clip 5 starts a bolt cycle that
    // leaves 4, Clip 0 asks for a reload.
    if (AmmoIn >= 1) return;
    if (Clip < 1) gunState = reload_needed;
    else start_bolt();
}

void Gun::start_bolt() {
    eng::Animation& anim = *animation_;
    anim.clip = BoltPose;
    anim.cross_fade(eng::Name(BoltPose), 0.5f, true);
    gunState = bolting;
    if (FPSController* motor = FPSmotor.get(); motor && Zooming) {
        motor->CameraForceRotation({0.0f, 0.0f, 20.0f});
        motor->Stun(0.2f);
    }
    play_sound(SoundBoltStart);
    // The round leaves the magazine now but reaches AmmoIn only when step_bolting ends, so Shoot
    // stays blocked in between.
    --Clip;
}

void Gun::step_bolting() {
    eng::Animation& anim = *animation_;
    anim.play();
    // A weapon without a bolt clip finishes its bolt cycle at once rather than never.
    const float t = has_clip(BoltPose) ? clip_time(BoltPose) : 1.0f;
    // boltout limits this to one casing per cycle; after_shot clears it for the next.
    if (t > BoltTime && Shell && ShellSpawn && !boltout) {
        eject_casing();
        boltout = true;
        if (FPSController* motor = FPSmotor.get(); motor && Zooming) {
            motor->CameraForceRotation({0.0f, 0.0f, -5.0f});
            motor->Stun(0.1f);
        }
    }
    if (t <= 0.9f) return;
    gunState = ready;
    show(zoom_btn, true);
    show(shoot_btn, true);
    AmmoIn = clip_size_bullets;
    bullet_fired();
    anim.cross_fade(eng::Name(IdlePose));
    play_sound(SoundBoltEnd);
}

void Gun::step_reload_needed() {
    if (Zooming) Zoom();
    show(zoom_btn, false);
    show(shoot_btn, false);
    // Without a reload clip or reserve the weapon stays in this state, which out_of_ammunition
    // recognises by the same test.
    if (!has_clip(ReloadPose) || AmmoPack < 1) return;
    animation_->clip = ReloadPose;
    animation_->cross_fade(eng::Name(ReloadPose), 1.0f, true);
    gunState = reloading;
    Zooming = false;
    play_sound(SoundReloadStart);
}

void Gun::step_reloading() {
    if (!has_clip(ReloadPose) || clip_time(ReloadPose) < 0.9f) return;
    gunState = ready;
    if (SemiAuto && InfinityAmmo) {
        show(zoom_btn, true);
        show(shoot_btn, true);
    }
    // AmmoIn is not refilled here. If it is 0, the next step_ready bolts a round in from the new
    // magazine.
    finish_reload();
}

void Gun::finish_reload() {
    if (InfinityAmmo) {
        Clip = ClipSize;
        return;
    }
    // Must precede the subtraction below: a reserve of 20 with ClipSize 30 gives Clip 20, then
    // AmmoPack 0.
    Clip = std::min(AmmoPack, ClipSize);
    if (is_rocket_launcher) {
        // The rocket was taken from the stored stock when it was fired; the reserve is that stock.
        AmmoPack = read_rocket_stock();
        send_rocket_value();
        return;
    }
    AmmoPack = std::max(0, AmmoPack - ClipSize);
}

void Gun::Reload() {
    set_zooming_parameter(false);
    // In any other state the reload request is dropped, not queued.
    if (gunState == ready) gunState = reload_needed;
}
