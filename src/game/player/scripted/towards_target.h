// The fly-in rig (object tagged "player_fly"): while flying it turns towards the
// landing target, brings its camera to the landing pose, drops its particles and,
// on touchdown, lets the parachute fall away and hands the player over.
#pragma once
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace eng {
template <class T>
class Describe;
}

class TowardsTarget : public eng::Component {
public:
    static constexpr float smoke_off_distance = 10.0f;
    static constexpr float air_off_distance = 5.0f;
    static constexpr float landing_distance = 1.0f;
    static constexpr float camera_speed = 0.125f;  // units per second towards the landing pose
    static constexpr double hand_over_delay = 1.0;

    static void describe(eng::Describe<TowardsTarget>& d);
    void start() override;
    void update() override;

    void TurnAirParticlesOn();

    float temp = 0.5f;  // kept for the scenes, not read
    eng::ObjectRef fly_target;
    eng::ObjectRef jerk_sol_pos;
    eng::ObjectRef fly_cam;
    bool flag = false;
    std::vector<eng::ObjectRef> smoke_particles;
    std::vector<eng::ObjectRef> air_particles;
    bool once = true;
    eng::ObjectRef camera_temp;
    eng::ObjectRef parachute;

private:
    void find_missing_parts();
    void play_air_sounds_once();
    void fly();
    void bring_camera_to_landing_pose();
    void touch_down();
    void drop_parachute();
    eng::Routine hand_over();

    bool warned_no_target_ = false;
};
