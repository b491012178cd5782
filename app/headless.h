// The headless loop: the game's scenes without a window, one fixed step per frame.
#pragma once
#include "options.h"

int run_headless(const AppOptions& options);
