// Command line of the marksman binary.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/platform.h"

// A tap the run makes by itself: pressed on `frame`, released on the next, at pixel (x, y) from the
// bottom-left, as a finger would (demos and screenshots of screens deeper than the first).
struct ScriptedTap {
    long long frame = 0;
    float x = 0.0f, y = 0.0f;
};

struct AppOptions {
    bool headless = false;
    std::string scene;           // empty: the game's first scene
    std::optional<int> mission;  // selects the mission and the mission scene
    long long frames = -1;       // -1: run until quit
    float fixed_dt = 1.0f / 60.0f;
    std::uint64_t seed = 1;
    std::string data_dir;        // empty: the user's data folder
    std::string stats_file;
    std::string screenshot_file;  // PNG of the frame after --frames N
    bool fullscreen = false;
    int width = 1280, height = 800;  // the window's size in pixels (--width, --height)
    bool window_size_given = false;  // --width or --height: the stored size is not used
    std::optional<float> render_scale;  // --render-scale: the 3D pass's scale, fixed for the run
    std::vector<ScriptedTap> taps;  // --taps "F:X,Y;F:X,Y"
    bool autoplay = false;        // the bot plays the mission; the run ends once it is decided
    std::optional<int> campaign;  // with --autoplay: the bot plays this campaign through the menus
    std::string record_file;      // --record: the run's input, frame by frame, for --replay
    std::string replay_file;      // --replay: plays a recorded run's input back
    bool show_version = false;
    bool show_help = false;
    eng::PlatformOptions platform;  // --platform, --dev-build, --utc-date
};

// Parses argv; on a bad argument fills error and returns false.
bool parse_options(int argc, char** argv, AppOptions& out, std::string& error);
const char* usage_text();
std::string default_data_dir();
