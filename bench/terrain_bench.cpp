// Terrain costs for a 257 x 257 grid over 256 x 256 m: parsing its file, the physics
// shape (with a ray cast down onto it), the navmesh over it and the render mesh data.
// Together they count towards the mission load budget of 250 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <nlohmann/json.hpp>

#include "engine/describe.h"
#include "engine/nav/nav_system.h"
#include "engine/nav/nav_walkable.h"
#include "engine/physics/physics_world.h"
#include "engine/runner.h"
#include "engine/terrain/heightfield.h"
#include "engine/terrain/terrain_file.h"

namespace {

float hills(float x, float z) {
    return 6.0f * std::sin(x / 23.0f) * std::cos(z / 17.0f) + 2.0f * std::sin((x + z) / 9.0f);
}

eng::TerrainData big_grid() { return eng::sampled_terrain({256, 256}, 257, 257, hills); }

std::string big_file() {
    const eng::TerrainData t = big_grid();
    nlohmann::json j;
    j["size"] = {t.size.x, t.size.y};
    j["samples"] = {t.nx, t.nz};
    j["heights"] = t.heights;
    return j.dump();
}

}  // namespace

static void BM_TerrainParse257(benchmark::State& state) {
    const std::string text = big_file();
    eng::LogCapture quiet;  // the file has no palette: one warning per parse
    for (auto _ : state) benchmark::DoNotOptimize(eng::parse_terrain(text, "bench").heights.data());
}
BENCHMARK(BM_TerrainParse257)->Unit(benchmark::kMillisecond);

static void BM_TerrainPhysics257(benchmark::State& state) {
    eng::Runner runner;
    eng::World& w = runner.world();
    auto grid = std::make_shared<const eng::TerrainData>(big_grid());
    for (auto _ : state) {
        eng::GameObject& o = w.create_object("Terrain");
        o.add_component<eng::Heightfield>().set_data(grid);
        benchmark::DoNotOptimize(eng::physics(w).raycast({10, 100, 10}, {0, -1, 0}, 200));
        state.PauseTiming();
        w.destroy(o);
        runner.step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TerrainPhysics257)->Unit(benchmark::kMillisecond);

static void BM_TerrainRaycast257(benchmark::State& state) {
    eng::Runner runner;
    eng::World& w = runner.world();
    w.create_object("Terrain").add_component<eng::Heightfield>().set_data(std::make_shared<eng::TerrainData>(big_grid()));
    eng::PhysicsWorld& phys = eng::physics(w);
    phys.raycast({0, 100, 0}, {0, -1, 0}, 200);
    float x = -100.0f;
    for (auto _ : state) {
        // A long, low sight line across the hills, as a sniper's shot.
        benchmark::DoNotOptimize(phys.raycast({x, 9, -120}, {0.1f, -0.02f, 1}, 250));
        x = x > 100.0f ? -100.0f : x + 1.3f;
    }
}
BENCHMARK(BM_TerrainRaycast257)->Unit(benchmark::kMicrosecond);

static void BM_TerrainNavmesh257(benchmark::State& state) {
    eng::Runner runner;
    eng::World& w = runner.world();
    eng::GameObject& o = w.create_object("Terrain");
    o.add_component<eng::Heightfield>().set_data(std::make_shared<eng::TerrainData>(big_grid()));
    for (auto _ : state)
        if (!eng::build_navmesh_from(o)) {
            state.SkipWithError("build failed");
            break;
        }
}
BENCHMARK(BM_TerrainNavmesh257)->UseRealTime()->Unit(benchmark::kMillisecond);

static void BM_TerrainRenderMesh257(benchmark::State& state) {
    const eng::TerrainData t = big_grid();
    for (auto _ : state) benchmark::DoNotOptimize(eng::build_terrain_mesh(t).indices.data());
}
BENCHMARK(BM_TerrainRenderMesh257)->Unit(benchmark::kMillisecond);

// The navmesh of each real place (terrain, buildings, props), built on all cores: the
// largest must stay within 250 ms. range(0) indexes the places in name order.
static const char* const places[] = {"airfield", "border_checkpoint", "dam", "desert_compound", "dusk_town",
                                     "forest_camp", "harbour", "hill_village", "island", "mountain_pass",
                                     "quarry", "rail_yard", "refinery", "river_crossing", "snow_base",
                                     "town_rooftops"};

static void BM_PlaceNavmesh(benchmark::State& state) {
    eng::Runner runner;
    eng::World& w = runner.world();
    const std::string place = places[state.range(0)];
    eng::GameObject* o = w.instantiate(w.load_prefab("env/places/" + place));
    state.SetLabel(place);
    int polygons = 0;
    for (auto _ : state) {
        if (!eng::build_navmesh_from(*o)) {
            state.SkipWithError("build failed");
            break;
        }
        polygons = eng::navigation(w).mesh()->polygon_count();
    }
    state.counters["polygons"] = polygons;
}
BENCHMARK(BM_PlaceNavmesh)->DenseRange(0, 15)->UseRealTime()->Unit(benchmark::kMillisecond);
