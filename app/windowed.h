// The game in a window: SDL2 + OpenGL, real time, mouse as finger.
#pragma once
#include <memory>

#include "engine/input/input_tape.h"
#include "options.h"

int run_windowed(const AppOptions& options, std::unique_ptr<eng::InputTape> tape = nullptr);
