// The headless runner: one world with a fixed frame time, a seeded random
// source, a store in its own data folder (a fresh temporary one unless given)
// and a log capture. Tests, bots, the headless app and benchmarks all use it.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/log.h"
#include "engine/world.h"

namespace eng {

struct RunnerOptions {
    std::filesystem::path asset_dir = World::default_asset_dir();
    std::filesystem::path data_dir;  // empty: a temporary folder, removed afterwards
    std::uint64_t seed = 1;
    float fixed_dt = 1.0f / 60.0f;
    bool quiet = true;          // no log echo to stderr
    bool reset_statics = true;  // program-start values for every game static
};

class Runner {
public:
    explicit Runner(RunnerOptions options = {});
    ~Runner();
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    World& world() { return *world_; }
    Store& store() { return world_->store(); }
    const LogCapture& log() const { return *log_; }
    const std::filesystem::path& data_dir() const { return data_dir_; }
    float fixed_dt() const { return options_.fixed_dt; }

    // Loads a scene at once; false when the file was refused.
    bool load(std::string_view scene);
    void step(int frames = 1);
    // Steps until done() holds (checked after each frame); false when max_frames ran out.
    bool step_until(const std::function<bool()>& done, int max_frames);
    void step_seconds(double seconds);  // of unscaled time

private:
    RunnerOptions options_;
    std::filesystem::path data_dir_;
    bool owns_data_dir_ = false;
    std::unique_ptr<LogCapture> log_;
    std::unique_ptr<World> world_;
    World* previous_world_ = nullptr;
};

}  // namespace eng
