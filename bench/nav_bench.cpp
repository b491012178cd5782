// Navigation costs: building the navmesh of a 200 x 200 m level with 50
// obstacles (budget: 250 ms), and one crowd step of 40 agents crossing it.
#include <benchmark/benchmark.h>

#include <random>

#include "engine/describe.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_system.h"
#include "engine/runner.h"

namespace {

// A flat 200 x 200 ground with 50 boxes from 1 to 8 m across, 1.5 to 4 m tall.
eng::NavGeometry big_level() {
    eng::NavGeometry g;
    g.add_box({0, -0.5f, 0}, {200, 1, 200}, false);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> where(-95.0f, 95.0f), across(1.0f, 8.0f), tall(1.5f, 4.0f);
    for (int i = 0; i < 50; ++i) {
        const float h = tall(rng);
        g.add_box({where(rng), h / 2, where(rng)}, {across(rng), h, across(rng)}, true);
    }
    return g;
}

eng::Vec3 random_point_on(const eng::NavMesh& mesh, std::mt19937& rng) {
    std::uniform_real_distribution<float> where(-95.0f, 95.0f);
    for (;;) {
        const eng::Vec3 p(where(rng), 0.0f, where(rng));
        if (mesh.is_on_mesh(p)) return p;
    }
}

}  // namespace

// range(0): build threads (0 = one per core); range(1): 0 watershed, 1 monotone; range(2): tile
// cells (700: the whole level in one tile).
static void BM_BuildNavmesh200x200(benchmark::State& state) {
    const eng::NavGeometry level = big_level();
    eng::NavSettings s;
    s.build_threads = static_cast<int>(state.range(0));
    s.partition = state.range(1) ? eng::NavSettings::Partition::monotone : eng::NavSettings::Partition::watershed;
    s.tile_size = static_cast<int>(state.range(2));
    int polygons = 0, tiles = 0;
    for (auto _ : state) {
        auto mesh = eng::NavMesh::build(level, s);
        if (!mesh) {
            state.SkipWithError("build failed");
            break;
        }
        polygons = mesh->polygon_count();
        tiles = mesh->tile_count();
    }
    state.counters["polygons"] = polygons;
    state.counters["tiles"] = tiles;
}
BENCHMARK(BM_BuildNavmesh200x200)
    ->ArgsProduct({{1, 0}, {0, 1}, {128, 700}})
    ->ArgNames({"threads", "monotone", "tile"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// One crowd step (planning, steering, avoidance, moving the objects) of 40 agents
// that pick a new far destination whenever they arrive.
static void BM_CrowdStepFortyAgents(benchmark::State& state) {
    eng::Runner runner;
    eng::NavSystem& nav = eng::navigation(runner.world());
    if (!nav.build(big_level())) {
        state.SkipWithError("build failed");
        return;
    }
    std::mt19937 rng(11);
    std::vector<eng::NavMeshAgent*> agents;
    for (int i = 0; i < 40; ++i) {
        eng::GameObject& o = runner.world().create_object("Soldier");
        o.transform().set_position(random_point_on(*nav.mesh(), rng));
        eng::NavMeshAgent& a = o.add_component<eng::NavMeshAgent>();
        a.set_destination(random_point_on(*nav.mesh(), rng));
        agents.push_back(&a);
    }
    runner.step(30);  // past the first plans
    for (auto _ : state) {
        for (eng::NavMeshAgent* a : agents)
            if (!a->path_pending() && a->remaining_distance() < 0.5f) a->set_destination(random_point_on(*nav.mesh(), rng));
        nav.animate(1.0f / 60.0f);
    }
}
BENCHMARK(BM_CrowdStepFortyAgents)->Unit(benchmark::kMicrosecond);
