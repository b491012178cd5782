#include "game/mission/tutorial/tutorial.h"

#include <string>

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/platform/store.h"
#include "engine/world.h"
#include "game/common/find_tagged.h"
#include "game/common/messages.h"
#include "game/mission/in_game_gui.h"
#include "game/mission/outcome/mission_outcome.h"
#include "game/common/run_state.h"
#include "game/common/tags.h"
#include "game/state/stored_keys.h"


namespace {
constexpr int kNotStarted = 0;
constexpr int kFinished = 8;
}  // namespace

void tutorial::describe(eng::Describe<tutorial>& d) {
    d.field("move_joystick", &tutorial::move_joystick);
    d.field("camera_move", &tutorial::camera_move);
    d.field("aim", &tutorial::aim);
    d.field("shoot", &tutorial::shoot);
    d.field("grenade_tut", &tutorial::grenade_tut);
    d.field("mini_map_tut", &tutorial::mini_map_tut);
    d.method<&tutorial::camera_move_tut>("camera_move_tut");
    d.method<&tutorial::Aim_tut>("Aim_tut");
    d.method<&tutorial::shoot_tut>("shoot_tut");
    d.method<&tutorial::nade_tut>("nade_tut");
    d.method<&tutorial::mini_map>(msg::mini_map);
    d.method<&tutorial::complete_tut>("complete_tut");
}

// A new chain starts with the joystick hint; a finished one hides the panel object;
// a chain left half-way shows the hint it stopped at, so its button or control can go on.
void tutorial::start() {
    gui_ = eng::Ref<InGameGUI>(common::tagged_component<InGameGUI>(tags::ingamegui));
    const int tut = keys::get(eng::store(), keys::tut);
    if (tut == kNotStarted) {
        show_only(&move_joystick);
        keys::set(eng::store(), keys::tut, 1);
        is_tut_running = true;
    } else if (tut == kFinished) {
        game_object().set_active(false);
    } else if (eng::ObjectRef* panel = panel_for(tut)) {
        show_only(panel);
    } else {
        eng::log_warning("tutorial: stored \"tut\" is " + std::to_string(tut) + ", not a step; no hint is shown");
    }
}

void tutorial::camera_move_tut() {
    if (advance_to(2, "camera_move_tut")) show_only(&camera_move);
}
void tutorial::Aim_tut() {
    if (advance_to(3, "Aim_tut")) show_only(&aim);
}
void tutorial::shoot_tut() {
    if (advance_to(4, "shoot_tut")) show_only(&shoot);
}
void tutorial::nade_tut() {
    if (advance_to(6, "nade_tut")) show_only(&grenade_tut);
}
void tutorial::mini_map() {
    if (advance_to(7, "mini_map")) show_only(&mini_map_tut);
}
void tutorial::complete_tut() {
    if (!advance_to(kFinished, "complete_tut")) return;
    show_only(nullptr);
    is_tut_running = false;
}

eng::ObjectRef* tutorial::panel_for(int step) {
    switch (step) {
        case 1: return &move_joystick;
        case 2: return &camera_move;
        case 3: return &aim;
        case 4: return &shoot;
        case 6: return &grenade_tut;
        case 7: return &mini_map_tut;
        default: return nullptr;
    }
}

// Steps may skip ahead but never take "tut" back: a late step would undo progress.
bool tutorial::advance_to(int step, const char* name) {
    const int tut = keys::get(eng::store(), keys::tut);
    if (tut > step) {
        eng::log_info(std::string("tutorial: \"") + name + "\" ignored, \"tut\" is already " + std::to_string(tut));
        return false;
    }
    keys::set(eng::store(), keys::tut, step);
    return true;
}

void tutorial::show_only(eng::ObjectRef* panel) {
    hint_ = panel;
    set_hint_visible(set_aside_ ? nullptr : panel);
}

void tutorial::set_hint_visible(eng::ObjectRef* panel) {
    for (eng::ObjectRef* p : {&move_joystick, &camera_move, &aim, &shoot, &grenade_tut, &mini_map_tut})
        if (p != panel)
            if (eng::GameObject* o = p->get()) o->set_active(false);
    if (panel)
        if (eng::GameObject* o = panel->get()) o->set_active(true);
}

// After the HUD's buttons of this frame: a panel that opened (the start panel too) puts the hint aside,
// and the hint returns when the panel closes, unless the mission is over by then.
void tutorial::late_update() {
    const bool aside = hud_panel_over_play();
    if (aside == set_aside_) return;
    set_aside_ = aside;
    if (aside) {
        if (eng::ObjectRef* shown = shown_panel()) hint_ = shown;
        set_hint_visible(nullptr);
    } else {
        set_hint_visible(hint_);
    }
}

eng::ObjectRef* tutorial::shown_panel() {
    for (eng::ObjectRef* p : {&move_joystick, &camera_move, &aim, &shoot, &grenade_tut, &mini_map_tut})
        if (eng::GameObject* o = p->get(); o && o->active_self()) return p;
    return nullptr;
}

bool tutorial::hud_panel_over_play() {
    const InGameGUI* gui = gui_.get();
    if (!gui) return false;
    const mission_outcome* outcome = gui->get_component<mission_outcome>();
    if (outcome && outcome->is_game_ended) return true;  // the end panels own the screen from now on
    if (gui->Mode < 0) return true;                      // the start panel waits for its button
    auto over_play = [](const eng::ObjectRef& panel) {
        const eng::GameObject* o = panel.get();
        return o && o->active_in_hierarchy();
    };
    if (over_play(gui->pause_panel) || over_play(gui->store_panel) || over_play(gui->loading_obj)) return true;
    return outcome && (over_play(outcome->level_success_panel) || over_play(outcome->level_fail_panel));
}

MM_COMPONENT(tutorial)
