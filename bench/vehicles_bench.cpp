// One mission frame with the vehicles of a busy mission: 6 attack helicopters and
// 6 armoured cars firing at the player, 4 route helicopters looping their route and
// 2 shuttle helicopters, on a small range with its navmesh.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/describe.h"
#include "engine/nav/nav_walkable.h"
#include "engine/physics/collider.h"
#include "engine/runner.h"
#include "engine/world.h"

namespace {

// Members are built in this order because w needs r and root needs w. The constructor then lays
// out the range and plays it until the fight is running.
struct Range {
    eng::Runner r;
    eng::World& w = r.world();
    eng::GameObject& root = w.create_object("Range");

    // Without a parent the object goes under root; an empty tag leaves it untagged.
    eng::GameObject& at(const std::string& name, eng::Vec3 p, eng::GameObject* parent = nullptr, const char* tag = "") {
        eng::GameObject& o = w.create_object(name, parent ? parent : &root);
        o.transform().set_position(p);
        if (*tag) o.set_tag(eng::Name(tag));
        return o;
    }

    Range() {
        eng::GameObject& ground = at("Ground", {0, -0.5f, 0});
        ground.add_component<eng::BoxCollider>().size = eng::Vec3(400, 1, 400);
        ground.add_component<eng::NavWalkable>();
        // Built while root holds only the ground; the markers come later, and spawn() doesn't put
        // the vehicles under root.
        eng::build_navmesh_from(root);
        at("Player", {0, 1, -30}, nullptr, "Player");
        at("Env", {0, 0, 0}, nullptr, "env");
        eng::GameObject& heli_spawns = at("HeliSpawns", {0, 0, 0}, nullptr, "heli_spawn_pos");
        at("S0", {0, 30, -150}, &heli_spawns);
        eng::GameObject& heli_dests = at("HeliDests", {0, 0, 0}, nullptr, "heli_dest_pos");
        eng::GameObject& car_ends = at("CarEnds", {0, 0, 0}, nullptr, "humvee_end_pos");
        for (int i = 0; i < 6; ++i) {
            // Six points 40 m apart, x from -100 to 100: the helicopters' in the air at 30, the
            // cars' on the ground.
            at("D" + std::to_string(i), {-100.0f + 40.0f * i, 30, 60}, &heli_dests);
            at("E" + std::to_string(i), {-100.0f + 40.0f * i, 0, 40}, &car_ends);
        }
        eng::GameObject& route = at("Route", {0, 40, 0}, nullptr, "heli_wandering_pos");
        const eng::Vec3 corners[] = {{0, 40, 150}, {150, 40, 150}, {150, 40, 0}, {0, 40, 0}};
        for (int i = 0; i < 4; ++i) at("W" + std::to_string(i), corners[i], &route);
        for (int i = 0; i < 6; ++i) {
            // The ids run from 0 to 5, as do the markers above, and each is sent right after its
            // vehicle is created, before any frame has run.
            w.send_message(*spawn("prefab:vehicles/attack_heli", {0, 0, 0}), "my_spawn_id", i);
            w.send_message(*spawn("prefab:vehicles/humvee", {-100.0f + 40.0f * i, 0, -120}), "set_spawn_id", i);
        }
        for (int i = 0; i < 4; ++i) spawn("prefab:vehicles/route_heli", {10.0f * i, 40, -20});
        for (int i = 0; i < 2; ++i) spawn("prefab:vehicles/shuttle_heli", {0, 0, 80.0f * i});
        // 2400 frames are 40 seconds at 60 a second, spent here so that the approach isn't
        // measured.
        r.step(60 * 40);  // all arrived and firing
        // No frame runs between this message and the timed loop, so its effects fall into the
        // measured frames.
        w.send_to_tagged(eng::Name("heli_move"), "hili_start");
    }
    eng::GameObject* spawn(const char* id, eng::Vec3 at) {
        return w.instantiate(w.load_prefab(id), at, eng::quat_identity);
    }
};

void BM_VehicleMissionFrame(benchmark::State& state) {
    // The library may call this function several times to settle the iteration count, and each
    // call repeats the whole warm-up untimed.
    Range range;
    for (auto _ : state) range.r.step();
}
BENCHMARK(BM_VehicleMissionFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
