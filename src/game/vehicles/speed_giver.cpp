/*
 * Registers a plain data marker whose fields a scene can set; it has no start or update of its
 * own.
 */
#include "game/vehicles/speed_giver.h"

#include "engine/describe.h"

void speed_giver::describe(eng::Describe<speed_giver>& d) {
    d.field("xTemp", &speed_giver::xTemp);
    d.field("can_alert", &speed_giver::can_alert);
    d.field("can_fail_level", &speed_giver::can_fail_level);
    d.field("speed", &speed_giver::speed);
    d.field("interjection_point", &speed_giver::interjection_point);
}

MM_COMPONENT(speed_giver)
