// The security terminal: when the player walks into it the view cuts to a figure
// hacking it while a gauge fills over 200 frames; then the alarm sounds, the player
// is back and has a fixed time to silence the tower's alarms before the mission is
// lost. Once they are silenced the clock stops.
#pragma once
#include <vector>

#include "engine/arg.h"
#include "engine/asset.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
class Animator;
class AudioSource;
class Collider;
}  // namespace eng

class computer_controller : public eng::Component {
public:
    static void describe(eng::Describe<computer_controller>& d);
    void start() override;
    void update() override;
    void on_trigger_enter(eng::Collider& other) override;

    void start_work();

    static constexpr int fill_frames = 200;  // the gauge gains 1/200 each frame
    static constexpr float lost_below_seconds = 1.0f;

    eng::ObjectRef player;
    eng::Ref<eng::Animator> anim_controller;
    eng::ObjectRef fade_manager;
    float total_time = 0.0f;
    bool start_fill = false;
    int temp = 0;
    bool once_computer = true;
    eng::Ref<eng::AudioSource> audio_source;
    std::vector<eng::ObjectRef> dummy_player;
    eng::ObjectRef cam_obj;
    eng::ObjectRef hud_system;
    float timeLeft = 90.0f;
    bool timer_start = false;
    eng::AssetId typing_sound;
    eng::AssetId objective_complete;
    eng::AssetId alarm_sound;
    eng::ObjectRef alarm_system;  // the tower's alarms, set off by the hack; silencing them stops the clock
    bool alarms_silenced = false;

private:
    void begin_hack();
    void fill_step();
    void timer_step();
    bool tower_is_silent() const;
    void stop_the_clock();
    void hud(eng::Name method, const eng::Arg& arg = {});
    void show_objective(const char* text);
    void flash();
    void set_player_hidden(bool hidden);
    void set_working_view(bool on);
    eng::GameObject* dummy() const;
    void play_once(const eng::AssetId& clip);

    eng::ObjectRef hud_;
    int filled_frames_ = 0;
    bool objective_advanced_ = false;
    mutable bool warned_dummy_ = false;
};
