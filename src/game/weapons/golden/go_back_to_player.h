// The kill camera's way home: once the golden bullet has landed the camera,
// now on its own, keeps looking at what it was told and flies to the player,
// and removes itself when it is close.
#pragma once
#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
}

class goBack_to_player : public eng::Component {
public:
    static void describe(eng::Describe<goBack_to_player>& d);
    void start() override;
    void update() override;

    void start_backing(eng::ObjectRef target_to_look);
    void finish_the_camera();

    static constexpr float arrival_distance = 5.0f;

    bool start_going_back = false;
    float speed = 300.0f;
    eng::ObjectRef target_obj;
    eng::ObjectRef player_trans;

private:
    bool warned_ = false;
};
