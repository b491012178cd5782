// The mission's chain of control hints on the object tagged "tutorial". Progress
// is the stored "tut" (0 new, 1 joystick, 2 look, 3 aim, 4 shoot, 6 grenade,
// 7 mini-map, 8 done), so the chain carries over missions and runs once.
#pragma once
#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
}

class tutorial : public eng::Component {
public:
    static void describe(eng::Describe<tutorial>& d);
    void start() override;

    // The steps, each sent by the control it teaches (or a hint panel's button).
    void camera_move_tut();
    void Aim_tut();
    void shoot_tut();
    void nade_tut();
    void mini_map();
    void complete_tut();

    eng::ObjectRef move_joystick;
    eng::ObjectRef camera_move;
    eng::ObjectRef aim;
    eng::ObjectRef shoot;
    eng::ObjectRef grenade_tut;
    eng::ObjectRef mini_map_tut;

    static bool is_tut_running;  // the chain started from the beginning in this run

private:
    eng::ObjectRef* panel_for(int step);
    bool advance_to(int step, const char* name);
    void show_only(eng::ObjectRef* panel);
};
