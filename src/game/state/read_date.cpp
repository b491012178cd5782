#include "game/state/read_date.h"

#include "engine/statics.h"

bool read_date::dev_release = false;

static void reset_read_date_statics() { read_date::dev_release = false; }
MM_STATICS(reset_read_date_statics)
