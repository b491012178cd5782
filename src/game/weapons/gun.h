// Every weapon the player holds in a mission: the bolt-action scoped rifle, the
// semi-automatic rifle, the machine gun and the rocket launcher. A shot is a ray
// from the screen centre; the weapon classifies the hit, decides the damage and
// spawns a visible projectile that delivers it. It also drives the zoom.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/asset.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/physics/physics_world.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "game/common/run_state.h"

namespace eng {
template <class T>
class Describe;
class Animation;
class Animator;
class AudioSource;
class Camera;
class Image;
}  // namespace eng
class FPSController;

class Gun : public eng::Component {
public:
    enum State { ready = 0, cooldown = 1, bolting = 2, reload_needed = 3, reloading = 4, no_state = 100 };

    static void describe(eng::Describe<Gun>& d);
    void awake() override;
    void start() override;
    void on_enable() override;
    void on_disable() override;
    void update() override;
    void fixed_update() override;

    void Shoot();
    void Zoom();
    void ZoomDelta(int plus);
    void Reload();
    void SetActive(bool active);
    void update_rocket();
    void bullet_fired();
    void alarm_enemies();
    void fov_radial_slider_value(float recieve) { value_radial_slider = recieve; }
    void active_panel();
    void stop();
    void run() {}
    void go_for_bolt() {}

    // Shared by all weapons, kept across scene loads.
    static inline bool& Zooming = run::Zooming;  // run-wide, in common/run_state.h
    static int IndexZoom;
    static inline bool& flag_alarmed = run::flag_alarmed;
    // Rockets the launcher can fire: the mission's own, then the stored stock.
    static int rockets_available();
    static int head_shots_taken;  // head shots since the statics were reset, for the run statistics

    // Shots and the crosshair ignore the weapons themselves and the shooter: the view swings about
    // the player's centre, so looking up or down can put the camera just outside his own capsule.
    static constexpr int weapon_layer = 8;
    static constexpr int player_layer = 9;  // "Player" in the layer table
    static constexpr unsigned shot_mask = ~((1u << weapon_layer) | (1u << player_layer));
    static constexpr float shot_range = 1500.0f;
    static constexpr float semi_auto_crosshair_range = 25.0f;
    static constexpr float head_shot_damage = 1000.0f;
    static constexpr float spread = 0.35f;

    // Editor fields.
    bool is_machine_gun = false;
    bool is_rocket_launcher = false;
    bool SemiAuto = false;
    bool InfinityAmmo = true;
    bool Active = true;
    float FireRate = 0.2f;
    float CooldownTime = 0.8f;
    float BoltTime = 0.35f;
    float KickPower = 10.0f;
    std::vector<float> ZoomFOVLists;
    float MouseSensitive = 1.0f;
    float MouseSensitiveZoom = 0.5f;
    bool HideGunWhileZooming = true;
    int Clip = 30;
    int ClipSize = 30;
    int AmmoIn = 1;
    int AmmoPack = 90;
    std::string IdlePose = "Idle";
    std::string ShootPose = "Shoot";
    std::string ReloadPose = "Reload";
    std::string BoltPose = "Bolt";
    bool gun_with_animator = true;
    int temp_gun_state = 0;
    bool hide_zoom = false;
    eng::AssetId SoundGunFire, SoundBoltStart, SoundBoltEnd, SoundReloadStart;
    eng::AssetId SoundEmpty;   // the trigger pulled with nothing to fire
    eng::AssetId SoundImpact;  // where a shot strikes
    // The empty click repeats at most this often while the fire button is held.
    static constexpr double empty_click_interval = 0.5;
    // The impact is heard from afar, under the shot.
    static constexpr float impact_volume = 0.6f;
    eng::Ref<eng::Image> crosshair;
    eng::ObjectRef zoom_btn, shoot_btn, zoom_panel, non_zoom_panel, zoom_slider;
    eng::ObjectRef NormalCamera;
    eng::ObjectRef gun_view;
    eng::ObjectRef MissileOuter;
    eng::PrefabRef player_bullet;
    eng::PrefabRef golden_bullet_obj;
    eng::ObjectRef golden_bullet_pos;
    eng::PrefabRef Shell;
    eng::ObjectRef ShellSpawn;
    eng::ObjectRef muzzle;
    eng::ObjectRef head_shot_obj;
    eng::ObjectRef ingame_music;
    eng::ObjectRef rocket;

    // Runtime.
    int gunState = no_state;
    double timefire = 0.0;
    double cooldowntime = 0.0;
    bool boltout = false;
    int clip_size_bullets = 1;
    int gun_damage = 0;
    float zoom_threshold = 25.0f;
    float value_radial_slider = 0.0f;
    bool called = false;
    float fovTemp = 45.0f;
    float screen_width_mid = 0.0f;
    float screen_height_mid = 0.0f;
    int cons_bullet_miss = 0;
    float lerper = 0.0f;
    float gun_assign_speed = 0.0f;
    float barrel_speed = 0.0f;  // what the barrel spinner is told
    eng::Ref<FPSController> FPSmotor;
    bool zoom_pressed = false;
    bool once = false;
    eng::Quat rotationTemp{1, 0, 0, 0};
    eng::Vec3 positionTemp{0.0f};
    eng::Vec3 temp_gun_view_original_pos{-0.114f, 0.156f, -0.311f};

    // Ammunition and damage the selected weapon's stats give this weapon.
    int magazine_for(int clip_stat) const;
    int damage_for(int damage_stat, int mission) const;
    static float zoom_threshold_for(int zoom_stat) { return static_cast<float>(zoom_stat) * 5.0f + 20.0f; }
    // The zoom step actually used: IndexZoom kept inside ZoomFOVLists.
    int zoom_step() const;

private:
    // Per frame.
    void tint_crosshair();
    bool launcher_idle();
    void show_buttons_after_bolt();
    void show_rocket_while_reloading();
    void watch_scope_raise();
    void spin_barrel();
    void step_state();
    void feed_look_multipliers();
    void drive_field_of_view();
    void zoomed_field_of_view(eng::Camera& cam);
    // States.
    void step_ready();
    void start_bolt();
    void step_bolting();
    void step_reload_needed();
    void step_reloading();
    void finish_reload();
    // Firing.
    std::optional<eng::RaycastHit> cast_from_screen_centre(float range);
    void hit_something(const eng::RaycastHit& hit);
    float head_shot(eng::GameObject*& target);
    bool golden_shot(eng::GameObject& target, eng::Vec3 point);
    void spawn_bullet(eng::GameObject& target, eng::Vec3 point, float damage);
    void miss_penalty();
    void after_shot();
    eng::Routine muzzle_flash();
    void eject_casing();
    // Helpers.
    void take_magazine_and_damage();
    int read_rocket_stock();
    bool rocket_in_stock();
    void spend_rocket();
    void send_rocket_value();
    void set_zooming_parameter(bool on);
    void play_sound(const eng::AssetId& clip, float volume_scale = 1.0f);
    bool out_of_ammunition();
    void click_empty();
    float clip_time(const std::string& clip) const;
    bool has_clip(const std::string& clip) const;
    FPSController* motor_or_warn();
    eng::Camera* view_camera() const;
    void warn_once(bool& warned, const std::string& what);

    eng::Ref<eng::Animation> animation_;
    eng::Ref<eng::Animator> anim_controller_;
    eng::Ref<eng::AudioSource> audiosource_;
    bool warned_no_motor_ = false;
    bool warned_no_hud_ = false;
    bool warned_no_camera_ = false;
    bool warned_no_golden_ = false;
    bool warned_no_bullet_ = false;
    double last_empty_click_ = -1.0e9;
};
