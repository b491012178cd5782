#include "game/mission/in_game_gui.h"

#include "engine/describe.h"

void InGameGUI::describe(eng::Describe<InGameGUI>& d) {
    d.field("objs_to_disable", &InGameGUI::objs_to_disable);
    d.method("enable_para_objs", &InGameGUI::enable_para_objs);
    d.method("disable_para_objs", &InGameGUI::disable_para_objs);
    d.method("permit_to_fire", &InGameGUI::permit_to_fire);
}

void InGameGUI::enable_para_objs() { set_para_objs_active(true); }
void InGameGUI::disable_para_objs() { set_para_objs_active(false); }

void InGameGUI::set_para_objs_active(bool on) {
    for (const eng::ObjectRef& r : objs_to_disable)
        if (eng::GameObject* o = r.get()) o->set_active(on);
}

eng::Routine InGameGUI::permit_to_fire() {
    // The routine may run on another component: reach this one only through a reference.
    eng::Ref<InGameGUI> self(this);
    co_await eng::wait_seconds(0.3);
    if (self) self->can_fire = true;
}

MM_COMPONENT(InGameGUI)
