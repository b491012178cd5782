#include "headless.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/log.h"
#include "engine/platform/platform.h"
#include "engine/platform/store.h"
#include "engine/runner.h"
#include "game_glue.h"

namespace {

struct FrameTimes {
    std::vector<double> ms;
    double mean() const {
        if (ms.empty()) return 0.0;
        double s = 0.0;
        for (double m : ms) s += m;
        return s / static_cast<double>(ms.size());
    }
    double p99() const {
        if (ms.empty()) return 0.0;
        std::vector<double> sorted = ms;
        std::size_t k = static_cast<std::size_t>(0.99 * static_cast<double>(sorted.size() - 1) + 0.5);
        std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(k), sorted.end());
        return sorted[k];
    }
};

bool write_stats(const std::string& file, eng::World& w, long long frames, const FrameTimes& times) {
    nlohmann::json j;
    j["frames"] = frames;
    j["sim_seconds"] = w.time().time;
    j["frame_ms_mean"] = times.mean();
    j["frame_ms_p99"] = times.p99();
    j["scene"] = w.active_scene();
    j["mission"] = glue::selected_mission();
    if (auto mode = glue::mission_mode()) j["mode"] = *mode;
    j["warnings"] = eng::log_count(eng::LogLevel::warning);
    j["errors"] = eng::log_count(eng::LogLevel::error);
    std::ofstream out(file);
    out << j.dump(2) << "\n";
    return static_cast<bool>(out);
}

}  // namespace

int run_headless(const AppOptions& o) {
    eng::RunnerOptions ro;
    ro.data_dir = o.data_dir.empty() ? default_data_dir() : o.data_dir;
    ro.seed = o.seed;
    ro.fixed_dt = o.fixed_dt;
    ro.quiet = false;
    eng::Runner runner(ro);
    eng::apply_platform_options(eng::platform(), o.platform);
    std::string scene = o.scene;
    if (o.mission) {
        glue::select_mission(*o.mission);
        if (scene.empty()) scene = glue::mission_scene();
    }
    if (scene.empty()) scene = glue::first_scene();
    if (!runner.load(scene)) {
        eng::log_error("cannot start: scene \"" + scene + "\" did not load");
        return 2;
    }
    FrameTimes times;
    long long limit = o.frames < 0 ? 60LL * 60 * 60 : o.frames;  // an hour of game at most
    times.ms.reserve(static_cast<std::size_t>(std::min(limit, 1LL << 20)));
    long long frames = 0;
    for (; frames < limit; ++frames) {
        auto t0 = std::chrono::steady_clock::now();
        runner.step(1);
        auto t1 = std::chrono::steady_clock::now();
        if (times.ms.size() < (1u << 20)) times.ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    runner.store().flush();
    if (!o.stats_file.empty() && !write_stats(o.stats_file, runner.world(), frames, times)) {
        eng::log_error("cannot write stats to " + o.stats_file);
        return 3;
    }
    return 0;
}
