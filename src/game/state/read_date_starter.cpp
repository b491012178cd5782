#include "game/state/read_date_starter.h"

#include "engine/statics.h"

bool read_date_starter::dev_release = false;

static void reset_read_date_starter_statics() { read_date_starter::dev_release = false; }
MM_STATICS(reset_read_date_starter_statics)
