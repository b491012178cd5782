// A run's input, frame by frame, for replays: every event injected into the input with the
// frame it came before, each frame's step when the run was not at a fixed rate, the game's
// version, and what was played (the app's own description, kept as it gave it).
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input.h"

namespace eng {

struct InputTape {
    struct Entry {
        long long frame = 0;
        Input::Recorded event;
    };
    std::string version;
    nlohmann::json run = nlohmann::json::object();
    long long frames = 0;
    std::vector<float> steps;  // each frame's dt; empty when the run stepped at a fixed rate
    std::vector<Entry> events;

    static constexpr std::size_t max_events = std::size_t(1) << 24;
    static constexpr long long max_frames = 60LL * 60 * 60 * 8;  // eight hours at 60 frames a second
};

std::string tape_to_text(const InputTape& tape);
// Refuses (with the reason) anything but a well-formed tape: events in frame order within
// the run, known kinds, finite positions and steps.
bool tape_from_text(std::string_view text, InputTape& out, std::string& error);

}  // namespace eng
