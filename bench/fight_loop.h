// The measured part of the fight benches: one world frame per iteration, the most bullets
// in flight counted outside the timing.
#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>

namespace bench {

template <class Field>
void step_the_fight(benchmark::State& state, Field& f) {
    int most = 0;
    for (auto _ : state) {
        f.r.step();
        state.PauseTiming();
        most = std::max(most, f.bullets());
        state.ResumeTiming();
    }
    state.counters["bullets_max"] = most;
}

}  // namespace bench
