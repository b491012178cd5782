/*
 * Registers the two cover flags and the pillar's firing spot as named fields, with no logic
 * besides.
 */
#include "game/enemies/target_properties.h"

#include "engine/describe.h"

void target_properties::describe(eng::Describe<target_properties>& d) {
    d.field("is_blocker", &target_properties::is_blocker);
    d.field("is_pillar", &target_properties::is_pillar);
    d.field("pillar_new_destination", &target_properties::pillar_new_destination);
}

MM_COMPONENT(target_properties)
