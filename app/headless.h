// The headless loop: the game's scenes without a window, one fixed step per frame.
#pragma once
#include <memory>

#include "engine/input/input_tape.h"
#include "options.h"

int run_headless(const AppOptions& options, std::unique_ptr<eng::InputTape> tape = nullptr);
