/*
 * Restores the run-wide variables to the values their header initialises them with; a variable
 * added there needs a matching line here to be reset too.
 */
#include "game/common/run_state.h"

#include "engine/statics.h"

static void reset_run_state() {
    run::level_no = 0;
    run::soldier_killed = 0;
    run::humvee_destroyed = 0;
    run::heli_destroyed = 0;
    run::waves_completed = false;
    run::mission_rockets = 0;
    run::is_home_loading = false;
    run::weapon_upgrade_no = 0;
    run::ignore_country = false;
    run::Zooming = false;
    run::flag_alarmed = false;
    run::is_tut_running = false;
    run::ads_removed = false;
}
MM_STATICS(reset_run_state)
