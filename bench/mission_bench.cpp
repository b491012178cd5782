// One frame of a real mission, played headless by the autoplay bot as the
// app's --headless --autoplay run plays it: the mission scene loaded for the
// chosen level, a few seconds of play to get the fight going, then frame after
// frame (the bot's own decisions are not timed, as in the app's frame times).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/platform/platform.h"
#include "engine/nav/nav_system.h"
#include "engine/runner.h"
#include "game/bot/autoplay_bot.h"
#include "game/mission/game_manager.h"

static void BM_MissionFrame(benchmark::State& state) {
    eng::Runner runner;
    eng::Platform& p = eng::platform();
    p.set_headless(true);
    p.set_runtime_platform(eng::RuntimePlatform::android);
    GameManager::level_no = static_cast<int>(state.range(0));
    if (!runner.load("1")) {
        state.SkipWithError("the mission scene did not load");
        return;
    }
    bot::AutoplayBot bot;
    for (int i = 0; i < 600; ++i) {  // ten seconds in: the insertion is over, soldiers are alerted
        bot.before_frame();
        runner.step();
    }
    for (auto _ : state) {
        state.PauseTiming();
        bot.before_frame();
        state.ResumeTiming();
        runner.step();
    }
    state.counters["objects"] = static_cast<double>(runner.world().object_count());
}
BENCHMARK(BM_MissionFrame)->DenseRange(1, 5)->Unit(benchmark::kMicrosecond)->Iterations(600);

// Loading a mission as the app does: the mission scene for the level, then frames until the
// mission has laid out its place and built the navmesh (budget: 250 ms).
static void BM_MissionLoad(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto runner = std::make_unique<eng::Runner>();
        eng::Platform& p = eng::platform();
        p.set_headless(true);
        p.set_runtime_platform(eng::RuntimePlatform::android);
        GameManager::level_no = static_cast<int>(state.range(0));
        state.ResumeTiming();
        if (!runner->load("1")) {
            state.SkipWithError("the mission scene did not load");
            break;
        }
        for (int i = 0; i < 3 && !eng::navigation(runner->world()).mesh(); ++i) runner->step();
        state.PauseTiming();
        if (!eng::navigation(runner->world()).mesh()) state.SkipWithError("no navmesh after three frames");
        runner.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MissionLoad)->Arg(1)->Arg(5)->Arg(13)->Arg(22)->Arg(40)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(5);
