/*
 * Fixes an end time on the game clock and derives the seconds left from it each frame, so frame
 * lengths do not add up to an error. A falling mark, time_change_at, decides when the HUD is told.
 * add_time moves the end time once start has run.
 */
#include "game/mission/objectives/time_controller.h"

#include "engine/describe.h"
#include "engine/world.h"
#include "game/common/find_tagged.h"
#include "game/common/messages.h"
#include "game/mission/in_game_gui.h"
#include "game/common/tags.h"

void time_controller::describe(eng::Describe<time_controller>& d) {
    d.field("total_time", &time_controller::total_time);
    d.field("time_stop", &time_controller::time_stop);
    d.method<&time_controller::add_time>("add_time");
    d.method<&time_controller::time_finished>("time_finished");
}

void time_controller::start() {
    init_time = static_cast<float>(eng::time());
    gui_script = eng::Ref<InGameGUI>(common::tagged_component<InGameGUI>(tags::ingamegui));
    // From 90 the first report comes when 89 or less is left.
    time_change_at = total_time - 1.0f;
    end_time = init_time + total_time;
    started_ = true;
}

void time_controller::update() {
    total_time = end_time - static_cast<float>(eng::time());
    // At most one report a frame: after a long frame the mark catches up over the following ones.
    if (time_change_at >= total_time) {
        report_second();
        time_change_at -= 1.0f;
    }
}

void time_controller::add_time(float time_to_add) {
    if (!started_) {  // before the first frame the countdown has not been laid out yet
        total_time += time_to_add;
        return;
    }
    end_time += time_to_add;
    total_time = end_time - static_cast<float>(eng::time());
    report_second();
    // The mark is laid again from the new amount, since the old one no longer fits it.
    time_change_at = total_time - 1.0f;
}

void time_controller::report_second() {
    if (InGameGUI* gui = gui_script.get()) gui->game_object().send_message(msg::update_time_gui);
}

MM_COMPONENT(time_controller)
