// The truck ride: the player's truck drives its way-points in order, taking the
// speed of the interjection points it passes, and reports the mission won while
// it is near the last one. stop_truck() halts it in flames.
#pragma once
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace eng {
template <class T>
class Describe;
}

class PlayerTruckRide : public eng::Component {
public:
    static constexpr int check_frames = 5;
    static constexpr float success_distance = 10.0f;
    static constexpr float arrive_distance = 1.0f;

    static void describe(eng::Describe<PlayerTruckRide>& d);
    void start() override;
    void update() override;

    void assign_pos();
    void give_next_pos() { assign_pos(); }
    void stop_truck();

    std::vector<eng::ObjectRef> fire_smoke_particles;
    eng::ObjectRef hud_system;
    std::vector<eng::ObjectRef> pos_to_move;  // way-point 0 is the start
    float speed = 3.0f;
    eng::ObjectRef target_transform;
    int counter = 0;
    bool stop_for_seconds = true;
    int i = 0;

private:
    void check_progress(const eng::GameObject& target);
    void arrive(const eng::GameObject& target);
    eng::Routine next_after_a_frame();
};
