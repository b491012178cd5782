// A background car that shuttles along a list of points: it faces the next point,
// pauses a frame on reaching it and then takes the following one, turning back at
// the end of the list. Scene animation moves it unless self_driven is set.
#pragma once
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace eng {
template <class T>
class Describe;
}

class moving_car_script : public eng::Component {
public:
    static void describe(eng::Describe<moving_car_script>& d);
    void start() override;
    void update() override;

    void assign_pos();

    static constexpr float reach_distance = 0.2f;
    static constexpr int check_frames = 5;

    std::vector<eng::ObjectRef> position;
    float speed = 10.0f;
    bool self_driven = false;  // drives itself at speed instead of being moved by the scene
    eng::ObjectRef target_transform;
    int counter = 0;
    bool stop_for_seconds = false;
    int i = 0;

private:
    eng::Routine next_pos_next_frame();
};
