/*
 * Reacts to the mission's start message by settling the camera reference and, in the early
 * missions, collecting the tagged enemy soldiers. The walk only leaves its list and count behind
 * in the component.
 */
#include "game/mission/tutorial/tut_manager.h"

#include "engine/camera.h"
#include "engine/describe.h"
#include "engine/object.h"
#include "engine/world.h"
#include "game/common/find_tagged.h"
#include "game/common/messages.h"
#include "game/common/run_state.h"
#include "game/common/tags.h"

void tut_manager::describe(eng::Describe<tut_manager>& d) {
    d.field("should_show_help", &tut_manager::should_show_help);
    d.field("main_camera_obj", &tut_manager::main_camera_obj);
    d.field("circle_tex", &tut_manager::circle_tex);
    d.field("circle_texR", &tut_manager::circle_texR);
    d.field("enemy_hint_obj", &tut_manager::enemy_hint_obj);
    d.method<&tut_manager::custom_start>(msg::custom_start);
    d.method<&tut_manager::send_hint_effect>("send_hint_effect");
    d.method<&tut_manager::stop_help>("stop_help");
}

void tut_manager::custom_start() {
    // A camera set in the scene is kept; otherwise the engine's main camera is taken, and failing
    // that the object with the camera tag, which may leave the reference empty.
    if (!main_camera_obj) {
        if (eng::Camera* cam = eng::Camera::main())
            main_camera_obj = &cam->game_object();
        else
            main_camera_obj = common::tagged(tags::main_camera);
    }
    if (run::level_no <= 3) send_hint_effect();
}

void tut_manager::send_hint_effect() {
    // The list is a member, so repeated walks can reuse its storage.
    eng::world().find_all_with_tag(tags::enemy_soldier, soldiers_);
    hinted_soldiers = static_cast<int>(soldiers_.size());
}

void tut_manager::stop_help() {
    should_show_help = false;
    game_object().set_active(false);
}

MM_COMPONENT(tut_manager)
