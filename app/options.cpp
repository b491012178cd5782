/*
 * Turns the command line into AppOptions, and supplies the usage text and the default data folder.
 * parse_options walks argv once, lets the platform's parser claim an option first, then matches it
 * against the game's own, checking values with the number parsers. Rules that tie two options
 * together are tested after the walk, when their order no longer matters. On failure the options
 * may be partly written, so the caller must not go on with them.
 */
#include "options.h"

#include "engine/render_scale.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {
// Succeeds only if the whole text is one number that fits T. from_chars skips no spaces and takes
// no leading plus, so "12x", " 12", "+12" and an empty text fail, and a value too large for T
// fails through ec.
template <class T>
bool parse_number(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// strtof needs a terminated string, hence the copy. It stops at the first character it cannot use,
// so end must be at the terminator: "0.5s" fails. It also reads "nan" and "inf", which a caller
// with a range must refuse itself.
bool parse_float(std::string_view text, float& out) {
    std::string s(text);
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return end && *end == '\0' && !s.empty();
}
// "F:X,Y;F:X,Y": taps at frame F, pixel (X, Y) from the bottom-left.
bool parse_taps(std::string_view text, std::vector<ScriptedTap>& out) {
    while (!text.empty()) {
        // find gives npos when no semicolon is left, and min turns that into the length, so the
        // last entry needs no separator.
        const std::size_t end = std::min(text.find(';'), text.size());
        const std::string_view one = text.substr(0, end);
        const std::size_t colon = one.find(':'), comma = one.find(',');
        // The comma must come after the colon, or the length comma - colon - 1 below would wrap
        // around.
        if (colon == std::string_view::npos || comma == std::string_view::npos || comma < colon) return false;
        ScriptedTap t;
        if (!parse_number(one.substr(0, colon), t.frame) || t.frame < 0) return false;
        if (!parse_float(one.substr(colon + 1, comma - colon - 1), t.x)) return false;
        if (!parse_float(one.substr(comma + 1), t.y)) return false;
        out.push_back(t);
        // Drops the entry and its separator. "5:10,20;8:30,40" gives a tap at frame 5 and one at
        // frame 8; a trailing semicolon leaves an empty rest and is accepted.
        text = end < text.size() ? text.substr(end + 1) : std::string_view();
    }
    return true;
}
constexpr int min_window_side = 64, max_window_side = 16384;
}  // namespace

// The defaults and ranges are written out by hand, so a change to AppOptions or to a check in
// parse_options needs the same change in this text.
const char* usage_text() {
    return "usage: marksman [options]\n"
           "  --headless          run without a window (deterministic, as fast as possible)\n"
           "  --scene NAME        start in this scene\n"
           "  --mission N         play mission N, 1 to 60 (loads the mission scene; other numbers play 1)\n"
           "  --frames N          stop after N frames\n"
           "  --fixed-dt S        seconds per frame when headless (default 0.016667)\n"
           "  --seed N            seed of the random source (default 1)\n"
           "  --data-dir DIR      folder of the stored game state\n"
           "  --stats FILE        write run statistics as JSON at exit (mission played, environment,\n"
           "                      frames, warnings, errors, ...)\n"
           "  --screenshot FILE   write a PNG of the last frame (with --frames N)\n"
           "  --fullscreen        start in full screen (F11 toggles)\n"
           "  --width N           width of the window in pixels (default 1280)\n"
           "  --height N          height of the window in pixels (default 800)\n"
           "  --render-scale S    draw the 3D scene at S (0.5 to 1) of the window's resolution for the whole\n"
           "                      run (default: the settings page's choice, lowered while frames run slow)\n"
           "  --taps F:X,Y;...    tap pixel (X, Y) from the bottom-left on frame F (demos, screenshots)\n"
           "  --autoplay          the bot plays the mission (stats add outcome, kills, head_shots,\n"
           "                      golden_shots, enemies_alive, coins_paid)\n"
           "  --campaign C        with --autoplay: the bot plays campaign C (1: missions 1-30, 2: 31-60)\n"
           "                      in order from start-up, through the menus, buying upgrades and\n"
           "                      consumables (stats add missions_played, missions_won, missions)\n"
           "  --record FILE       writes the run's input frame by frame (with the seed, the mission, the store it\n"
           "                      started on and the game's version) for --replay\n"
           "  --replay FILE       plays a recorded run back, headless or in a window, on a copy of its store in a\n"
           "                      fresh folder; the statistics match the recorded run's (--frames N stops\n"
           "                      it at frame N)\n"
           "  --version           print the version\n"
           "  --help              print this text\n";
}

bool parse_options(int argc, char** argv, AppOptions& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read it as an option. It is taken whatever it looks like: "--scene --headless" makes
        // "--headless" the scene name.
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view v;
        // continue goes on with the for loop, while break merely leaves the switch, so just the
        // arguments the platform does not claim reach the comparisons below.
        switch (eng::parse_platform_arg(argc, argv, i, o.platform, error)) {
            case eng::ArgResult::taken: continue;
            case eng::ArgResult::error: return false;
            case eng::ArgResult::not_mine: break;
        }
        if (a == "--headless") o.headless = true;
        else if (a == "--version") o.show_version = true;
        else if (a == "--help" || a == "-h") o.show_help = true;
        else if (a == "--scene") {
            if (!value(v)) return false;
            o.scene = v;
        } else if (a == "--mission") {
            int n = 0;
            if (!value(v)) return false;
            // The range is not checked, since numbers outside 1 to 60 are allowed and play mission
            // 1.
            if (!parse_number(v, n)) return (error = "--mission needs a whole number"), false;
            o.mission = n;
        } else if (a == "--frames") {
            if (!value(v)) return false;
            // Negative counts are refused because a negative frames stands for no limit.
            if (!parse_number(v, o.frames) || o.frames < 0) return (error = "--frames needs a count >= 0"), false;
        } else if (a == "--fixed-dt") {
            if (!value(v)) return false;
            // Written as a negated range so that NaN, for which both comparisons are false, is
            // refused too.
            if (!parse_float(v, o.fixed_dt) || !(o.fixed_dt > 0.0f && o.fixed_dt <= 1.0f))
                return (error = "--fixed-dt needs seconds in (0, 1]"), false;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            if (!parse_number(v, o.seed)) return (error = "--seed needs a whole number"), false;
        } else if (a == "--data-dir") {
            if (!value(v)) return false;
            o.data_dir = v;
        } else if (a == "--screenshot") {
            if (!value(v)) return false;
            o.screenshot_file = v;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--width" || a == "--height") {
            int n = 0;
            if (!value(v)) return false;
            if (!parse_number(v, n) || n < min_window_side || n > max_window_side)
                return (error = std::string(a) + " needs pixels from " + std::to_string(min_window_side) + " to " +
                                std::to_string(max_window_side)),
                       false;
            (a == "--width" ? o.width : o.height) = n;
            o.window_size_given = true;
        } else if (a == "--render-scale") {
            float scale = 0.0f;
            if (!value(v)) return false;
            if (!parse_float(v, scale) || !(scale >= eng::render_scale_floor && scale <= 1.0f))
                return (error = "--render-scale needs a fraction from 0.5 to 1"), false;
            o.render_scale = scale;
        } else if (a == "--taps") {
            if (!value(v)) return false;
            // parse_taps appends, so a repeated --taps adds to the earlier ones.
            if (!parse_taps(v, o.taps)) return (error = "--taps needs F:X,Y entries separated by ;"), false;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--campaign") {
            int n = 0;
            if (!value(v)) return false;
            if (!parse_number(v, n) || n < 1 || n > 2) return (error = "--campaign needs 1 or 2"), false;
            o.campaign = n;
        } else if (a == "--stats") {
            if (!value(v)) return false;
            o.stats_file = v;
        } else if (a == "--record") {
            if (!value(v)) return false;
            o.record_file = v;
        } else if (a == "--replay") {
            if (!value(v)) return false;
            o.replay_file = v;
        } else {
            error = "unknown option " + std::string(a);
            return false;
        }
    }
    if (o.campaign && !o.autoplay) return (error = "--campaign needs --autoplay"), false;
    // Presence is tested, not the value, so --mission 0 clashes with --campaign as well.
    if (o.campaign && o.mission) return (error = "--campaign and --mission exclude each other"), false;
    if (!o.record_file.empty() && !o.replay_file.empty()) return (error = "--record and --replay exclude each other"), false;
    return true;
}

std::string default_data_dir() {
    // An empty variable counts as unset. With XDG_DATA_HOME=/data the folder is /data/marksman;
    // with HOME=/home/me alone it is /home/me/.local/share/marksman; with neither it is a folder
    // relative to the current directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/marksman";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/marksman";
    return "marksman-data";
}
