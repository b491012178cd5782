// The game in a window: SDL2 + OpenGL, real time, mouse as finger.
#pragma once
#include "options.h"

int run_windowed(const AppOptions& options);
