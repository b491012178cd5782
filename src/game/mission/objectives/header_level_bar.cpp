/*
 * Registers a component that has no fields or behaviour of its own.
 */
#include "game/mission/objectives/header_level_bar.h"

#include "engine/describe.h"

MM_COMPONENT(HeaderLevelBar)
