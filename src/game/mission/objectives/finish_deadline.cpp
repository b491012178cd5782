/*
 * Sets the scene's countdown once in start, then polls it each frame and calls the loss when it
 * has run out. Without a countdown update does nothing. The reported flag latches, so one
 * component calls the loss at most once.
 */
#include "game/mission/objectives/finish_deadline.h"

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/world.h"
#include "game/common/find_tagged.h"
#include "game/common/tags.h"
#include "game/mission/game_manager.h"
#include "game/mission/objectives/time_controller.h"

void finish_deadline::describe(eng::Describe<finish_deadline>& d) { d.field("seconds", &finish_deadline::seconds); }

// The countdown may or may not have taken its first frame yet; add_time serves both.
void finish_deadline::start() {
    countdown = eng::Ref<time_controller>(eng::world().find_object_of_type<time_controller>());
    time_controller* timer = countdown.get();
    if (!timer) {
        eng::log_warning("finish_deadline: no time_controller in the scene; the finish has no time limit");
        return;
    }
    // Adding the difference makes the countdown read the wanted value: for 120 seconds and a
    // countdown set to 90, it adds 30.
    timer->add_time(seconds - timer->total_time);
}

void finish_deadline::update() {
    const time_controller* timer = countdown.get();
    if (reported || !timer || !ran_out(timer->total_time)) return;
    GameManager* manager = common::tagged_component<GameManager>(tags::ingamegui);
    // The flag is set only past this check, so a missing manager is looked for again next frame.
    if (!manager || manager->is_game_ended()) return;
    reported = true;
    eng::log_info("finish_deadline: time is up before the finish was reached");
    manager->game_lost_called();
}

MM_COMPONENT(finish_deadline)
