/*
 * Counts game time from each activation and switches its object off once delay is reached;
 * on_enable clears the count, so every activation waits in full.
 */
#include "game/effects/delayed_deactivation.h"

#include "engine/describe.h"
#include "engine/object.h"
#include "engine/world.h"

void delayed_deactivation::describe(eng::Describe<delayed_deactivation>& d) {
    d.field("delay", &delayed_deactivation::delay);
}

void delayed_deactivation::on_enable() { elapsed_ = 0.0f; }

void delayed_deactivation::update() {
    elapsed_ += eng::delta_time();
    if (elapsed_ >= delay) game_object().set_active(false);
}

MM_COMPONENT(delayed_deactivation)
