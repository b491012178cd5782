/*
 * Exposes the two references that bomb_plant copies when the bomb is planted.
 */
#include "game/weapons/give_reference.h"

#include "engine/describe.h"

void give_reference::describe(eng::Describe<give_reference>& d) {
    d.field("building", &give_reference::building);
    d.field("destroy_building", &give_reference::destroy_building);
}

MM_COMPONENT(give_reference)
