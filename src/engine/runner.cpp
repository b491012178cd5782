/*
 * Drives one World at a constant frame time. The constructor prepares the process-wide state (game
 * statics, log echo, random seed, layer table) before it creates the world and makes it current.
 * load() then fills that world and the step functions advance it. The destructor takes the world
 * down first, while its store folder and the log capture still exist, and then makes the earlier
 * world current again.
 */
#include "engine/runner.h"

#include <atomic>
#include <cmath>
#include <unistd.h>

#include "engine/layers.h"
#include "engine/platform/store.h"
#include "engine/random.h"
#include "engine/statics.h"

namespace eng {
namespace {
std::filesystem::path make_temp_dir() {
    static std::atomic<int> counter{0};
    auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 1000; ++attempt) {
        auto p = base / ("marksman-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::error_code ec;
        // True only if the folder was newly made, so one that already exists is passed over for
        // the next counter value.
        if (std::filesystem::create_directories(p, ec)) return p;
    }
    return base;
}
}  // namespace

Runner::Runner(RunnerOptions options) : options_(std::move(options)) {
    if (options_.reset_statics) reset_statics();
    set_log_echo(!options_.quiet);
    reset_log_counts();
    log_ = std::make_unique<LogCapture>();
    data_dir_ = options_.data_dir;
    if (data_dir_.empty()) {
        data_dir_ = make_temp_dir();
        owns_data_dir_ = true;
    }
    random_seed(options_.seed);
    load_layer_table(options_.asset_dir / "config" / "layers.json");
    previous_world_ = current_world();
    world_ = std::make_unique<World>(options_.asset_dir);
    set_current_world(world_.get());
    world_->set_store(Store::open(data_dir_ / "store.db"));
}

Runner::~Runner() {
    // Made current again so that code run by the world's teardown finds this world, even if
    // another was made current since.
    set_current_world(world_.get());
    world_.reset();
    set_current_world(previous_world_);
    log_.reset();
    set_log_echo(true);
    if (owns_data_dir_) {
        std::error_code ec;
        std::filesystem::remove_all(data_dir_, ec);
    }
}

bool Runner::load(std::string_view scene) {
    set_current_world(world_.get());
    return world_->load_scene_now(scene);
}

void Runner::step(int frames) {
    for (int i = 0; i < frames; ++i) world_->step(options_.fixed_dt);
}

bool Runner::step_until(const std::function<bool()>& done, int max_frames) {
    for (int i = 0; i < max_frames; ++i) {
        world_->step(options_.fixed_dt);
        if (done()) return true;
    }
    return false;
}

void Runner::step_seconds(double seconds) {
    // The small subtraction absorbs rounding: a quotient of 6.0000001 gives 6 frames, not 7.
    int frames = static_cast<int>(std::ceil(seconds / options_.fixed_dt - 1e-6));
    step(frames);
}

}  // namespace eng
