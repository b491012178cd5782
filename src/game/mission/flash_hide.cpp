/*
 * Each time the object is enabled, a routine starts that waits in real time and then deactivates
 * that same object.
 */
#include "game/mission/flash_hide.h"

#include "engine/describe.h"
#include "engine/object.h"

void flash_hide::describe(eng::Describe<flash_hide>& d) { d.field("seconds", &flash_hide::seconds); }

void flash_hide::on_enable() { start_routine(hide_later()); }

eng::Routine flash_hide::hide_later() {
    co_await eng::wait_realtime(seconds);
    game_object().set_active(false);
}

MM_COMPONENT(flash_hide)
