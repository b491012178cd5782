/*
 * Holds the ignore_country switch, which starts and resets to off.
 */
#include "game/menus/main_menu_1.h"

#include "engine/statics.h"

bool main_menu_1::ignore_country = false;

static void reset_main_menu_1_statics() { main_menu_1::ignore_country = false; }
MM_STATICS(reset_main_menu_1_statics)
