// The autoplay bot: plays the running mission the way a player does, through
// touches on the HUD and the look area only. It reads the scene to choose its
// target, but never calls game code that hurts or kills anything.
#pragma once
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/ref.h"
#include "game/bot/assault_play.h"
#include "game/bot/objective_play.h"
#include "game/bot/scripted_rides.h"

class InGameGUI;
class mission_outcome;
class MouseLook;

namespace bot {

struct Report {
    std::string outcome = "none";  // "won", "lost" or "none"
    int kills = 0;
    int head_shots = 0;
    int coins_paid = 0;
    int enemies_alive = 0;  // soldiers of both families standing, as last seen
    int golden_shots = 0;   // golden-bullet flights the bot's shots launched
};

class AutoplayBot {
public:
    // Decides this frame's input and queues it before the world steps.
    void before_frame();
    Report report() const { return report_; }
    // The soldier it is after, if any.
    eng::GameObject* target() const { return target_.get(); }
    // The mission has ended and its end panel has had time to settle.
    bool finished() const { return frames_since_end_ >= settle_frames; }

    static constexpr int look_finger = 11, slider_finger = 12, fire_finger = 13, tap_finger = 14;
    static constexpr int settle_frames = 240;

private:
    struct Aim {
        float yaw_goal = 0.0f;     // world yaw and pitch the view should reach, degrees
        float pitch_goal = 0.0f;
        float yaw_error = 0.0f;    // how far the camera is from them now
        float pitch_error = 0.0f;
        float distance = 0.0f;
    };

    void play(InGameGUI& gui);
    void finish(const mission_outcome& outcome);
    void release_all();
    bool tap_widget(const InGameGUI& gui, const char* path);
    void choose_target(const eng::Vec3& eye);
    void note_golden_flight();
    // Adds the live objects with the tag to `out`.
    void add_tagged(const char* tag, std::vector<eng::GameObject*>& out);
    // The barrels next to one of the soldiers, in barrels_.
    const std::vector<eng::GameObject*>& barrels_near(const std::vector<eng::GameObject*>& soldiers);
    static eng::GameObject* nearest_in_sight(const eng::Vec3& eye, const std::vector<eng::GameObject*>& among);
    Aim aim_at(const eng::Vec3& eye) const;
    static Aim aim_at_point(const eng::Vec3& eye, const eng::Vec3& point);
    void turn(const MouseLook& look, const Aim& aim);
    void zoom(const InGameGUI& gui);
    void fire(const InGameGUI& gui);
    void heal(const InGameGUI& gui);
    void sweep(const MouseLook& look);

    Report report_;
    // Lists choose_target fills again at each choice; kept so that a choice allocates nothing.
    std::vector<eng::ObjectRef> tagged_refs_;
    std::vector<eng::GameObject*> soldiers_, all_barrels_, barrels_;
    RideLead ride_lead_;
    eng::ObjectRef target_;
    eng::ObjectRef golden_flight_;
    objective_play::Watch objective_watch_;
    int frame_ = 0;
    int frames_since_end_ = -1;
    int tap_release_frame_ = -1;
    bool look_down_ = false;
    eng::Vec2 look_at_{0.0f};
    int slider_step_ = 0;       // 0 untouched, 1..n dragging, -1 done
    eng::Vec2 slider_at_{0.0f};
    bool fire_down_ = false;
    int fire_held_ = 0;
    float sweep_dir_ = 1.0f;
    int head_shots_at_start_ = -1;
    int coins_at_start_ = -1;
    AssaultPlay assault_;
};

}  // namespace bot
