// One headless frame of a fight at scale, on a real place (the desert compound's
// 256 x 256 m heightfield with its buildings): half the soldiers from the kit (rifle,
// smg, heavy), half of the game's own family (cover-seeking, path patrols turned
// ground attackers, tower soldiers), all alerted and firing at the player on his post.
// Fight/N runs N soldiers; the budget is 2 us a soldier (400 soldiers within 1 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frame/fight_field.h"
#include "fight_loop.h"

static void BM_Fight(benchmark::State& state) {
    bench::FightField f(static_cast<int>(state.range(0)));
    f.warm_up();
    bench::step_the_fight(state, f);
    state.counters["soldiers"] = f.soldiers();
    state.counters["moving"] = f.moving_agents();
    state.counters["us_per_soldier"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1e-6 * f.soldiers(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Fight)
    ->Name("Fight")
    ->Arg(10)->Arg(40)->Arg(100)->Arg(200)->Arg(400)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(300);

// The same fight played much longer, for profiling the steady frame (perf record -D).
BENCHMARK(BM_Fight)->Name("FightLong")->Arg(400)->Unit(benchmark::kMicrosecond)->Iterations(3000);
