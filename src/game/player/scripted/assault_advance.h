// The assault advance (on the player): the camera-path rig carries a gizmo and the
// player rides it from one firing point to the next, facing the point; on arrival
// the controls, the look and the duck points are handed back for free aiming.
#pragma once
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
}
class MouseLook;

class AssaultAdvance : public eng::Component {
public:
    static constexpr float arrive_distance = 1.0f;
    static constexpr float hold_fire_distance = 5.0f;
    static constexpr float turn_rate = 5.0f;

    static void describe(eng::Describe<AssaultAdvance>& d);
    void start() override;
    void update() override;

    void move_to_next_point();

    eng::ObjectRef ingame_things;
    bool notTesting = true;
    std::vector<eng::ObjectRef> move_points;  // the container first, then the firing points
    int current_point = 0;
    bool start_moving = false;
    eng::ObjectRef gun;  // the weapon object tagged "gun", told by message to stop and to show its panel
    eng::Ref<MouseLook> mouse_look_script;
    eng::ObjectRef cameraPath;
    eng::ObjectRef gizmoToFollow;

private:
    void read_route();
    void take_path_from_environment();
    void find_gun();
    void set_look_enabled(bool on);
    void show_things(bool on);
    void arrive(const eng::GameObject& point);
    void set_path_active(bool on);
};
