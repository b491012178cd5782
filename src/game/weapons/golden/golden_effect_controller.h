// The golden bullet's flight: it slows time, holds the soldiers and hides the
// scope while it flies from the rifle to the hit point with the kill camera
// riding along, then kills the target, restores time and sends the camera home.
// The HUD is put away for the whole shot and comes back once the camera is home.
#pragma once
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "game/weapons/golden/hidden_hud.h"
#include "game/weapons/golden/soldier_freeze.h"

namespace eng {
template <class T>
class Describe;
class Animation;
}  // namespace eng

class golden_effect_controller : public eng::Component {
public:
    static void describe(eng::Describe<golden_effect_controller>& d);
    void awake() override;
    void start() override;
    void update() override;
    void on_destroy() override;

    // A golden bullet is flying, or its kill camera is still on its way home.
    static bool shot_in_progress();

    // Named messages from the rifle and the launcher.
    void set_final_target(eng::Vec3 target);
    void set_final_gb(eng::ObjectRef target);
    void start_moving();

    static constexpr float lethal_damage = 10000.0f;
    static constexpr float launch_time_scale = 0.5f;
    static constexpr float slowest_time_scale = 0.1f;
    static constexpr float slowing_rate = 0.5f;     // time scale per (scaled) second
    static constexpr float clip_to_flight = 14.5f;  // camera clip length / flight time
    static constexpr float camera_clip_speed = 2.5f;
    static constexpr float camera_fade = 0.01f;
    static constexpr const char* camera_clip = "cam_anim1";

    eng::ObjectRef cam_object;
    eng::Vec3 final_target{0.0f};
    eng::ObjectRef final_gb;
    eng::Vec3 start_position{0.0f};
    bool start_movement = false;
    float speed_lerper = 0.0f;
    float time_of_lerper = 0.25f;
    eng::ObjectRef zoom_panel;

private:
    eng::Animation* camera_animation();
    void fly();
    void arrive();
    void hit_target(eng::GameObject& target);
    void release_camera();
    void show_zoom_panel(bool on);

    std::vector<golden::frozen_soldier> frozen_;
    golden::hidden_hud hud_;
    bool arrived_ = false;
    bool warned_camera_ = false;
};
