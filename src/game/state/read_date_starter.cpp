/*
 * Gives the second date check its own flag, registration and reset; the check itself runs in the
 * inherited release_date_check code.
 */
#include "game/state/read_date_starter.h"

#include "engine/describe.h"
#include "engine/statics.h"

bool read_date_starter::dev_release = false;

void read_date_starter::describe(eng::Describe<read_date_starter>& d) { d.base<release_date_check>(); }

MM_COMPONENT(read_date_starter)

static void reset_read_date_starter_statics() { read_date_starter::dev_release = false; }
MM_STATICS(reset_read_date_starter_statics)
