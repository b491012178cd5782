// The mission's chain of control hints on the object tagged "tutorial". Progress
// is the stored "tut" (0 new, 1 joystick, 2 look, 3 aim, 4 shoot, 6 grenade,
// 7 mini-map, 8 done), so the chain carries over missions and runs once.
// A hint steps aside while the HUD shows a panel over play (start, pause, store,
// end panels, loading) and, once the mission has ended, does not come back.
#pragma once
#include "engine/component.h"
#include "engine/ref.h"
#include "game/common/run_state.h"

namespace eng {
template <class T>
class Describe;
}
class InGameGUI;

class tutorial : public eng::Component {
public:
    static void describe(eng::Describe<tutorial>& d);
    void start() override;
    void late_update() override;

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

    static inline bool& is_tut_running = run::is_tut_running;  // the chain started from the beginning in this run

private:
    eng::ObjectRef* panel_for(int step);
    eng::ObjectRef* shown_panel();
    bool hud_panel_over_play();
    void set_hint_visible(eng::ObjectRef* panel);
    bool advance_to(int step, const char* name);
    void show_only(eng::ObjectRef* panel);

    eng::Ref<InGameGUI> gui_;
    eng::ObjectRef* hint_ = nullptr;  // the hint of the current step, shown or set aside
    bool set_aside_ = false;          // a HUD panel is over play, or the mission has ended
};
