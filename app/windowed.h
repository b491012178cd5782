// The game in a window: SDL2 + OpenGL, real time, mouse as finger.
#pragma once
#include <memory>

#include "engine/input/input_tape.h"
#include "options.h"

int run_windowed(const AppOptions& options, std::unique_ptr<eng::InputTape> tape = nullptr);

// The window module's entry (window_module.cpp opens the module and calls it): run_windowed,
// taking over the tape.
extern "C" int marksman_window_run(const AppOptions* options, eng::InputTape* tape);
inline constexpr const char* window_module_entry = "marksman_window_run";
inline constexpr const char* window_module_file = "marksman_window.so";
