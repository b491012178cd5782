// One headless mission frame with 40 kit soldiers on the navmesh, all alerted:
// each stands at its attack place turning to the player, firing rays and
// physical bullets (about 100 in flight), its field of view refreshing five
// times a second (budget: 1 ms).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/describe.h"
#include "engine/layers.h"
#include "engine/nav/nav_walkable.h"
#include "engine/physics/collider.h"
#include "engine/runner.h"
#include "game/ai_kit/ai_behaviour.h"
#include "game/ai_kit/physics_bullet.h"
#include "game/enemies/kit_position_distributors.h"
#include "game/common/health_callbacks.h"
#include "fight_loop.h"

namespace {

// The player's health, taking every hit and never dying, so the fight goes on.
class BenchPlayer : public eng::Component, public IHealthCallbacks {
public:
    int Health() const override { return 1000; }
    void set_Health(int) override {}
    int MaxHealth() const override { return 1000; }
    void set_MaxHealth(int) override {}
    bool IsAlive() const override { return true; }
    void TakeDamage(int) override { ++hits; }
    int hits = 0;
};

// The initialisers run in the order of declaration: w refers into r, and root is created through
// w, so these three members must keep their order.
struct Field {
    static constexpr int soldiers = 40;
    eng::Runner r;
    eng::World& w = r.world();
    eng::GameObject& root = w.create_object("Field");

    // A null parent means root, which puts the object inside what the navmesh is built from.
    eng::GameObject& at(const std::string& name, eng::Vec3 p, eng::GameObject* parent) {
        eng::GameObject& o = w.create_object(name, parent ? parent : &root);
        o.transform().set_position(p);
        return o;
    }

    // The order matters: ground and places come first, then the navmesh, and the soldiers last, so
    // that they start on a finished mesh with their places known.
    Field() {
        eng::GameObject& ground = at("Ground", {0, -0.5f, 0}, nullptr);
        ground.transform().set_local_scale({120, 1, 120});
        ground.set_layer(eng::layer_from_name("Ground"));
        ground.add_component<eng::BoxCollider>();
        ground.add_component<eng::NavWalkable>();

        // Created without a parent, so the player lies outside root and takes no part in
        // build_navmesh_from(root).
        eng::GameObject& player = w.create_object("Player");
        player.set_tag(eng::Name("Player"));
        player.set_layer(eng::layer_from_name("Player"));
        player.transform().set_position({0, 0, -30});
        auto& body = player.add_component<eng::CapsuleCollider>();
        body.center = {0, 0.9f, 0};
        player.add_component<BenchPlayer>();

        eng::GameObject& places = at("Places", {0, 0, 0}, nullptr);
        auto& wander = places.add_component<wandering_pos_distributor>();
        auto& attack = places.add_component<attacking_pos_distributor>();
        // Makes 44 places of each kind, four more than there are soldiers. x runs from -44 to 42
        // in steps of 2; the attack places alternate between z = 5 and z = 8, while the wandering
        // places all lie at z = 30.
        for (int i = 0; i < soldiers + 4; ++i) {
            const float x = -44.0f + i * 2.0f;
            wander.positions_to_wandering.push_back(at("W", {x, 0, 30}, &places).ref());
            attack.positions_to_attacking.push_back(at("A", {x, 0, 5.0f + (i % 2) * 3.0f}, &places).ref());
        }
        // Both components were added while their lists were still empty, so their awake step has
        // to be run again now that the lists are filled.
        wander.MakeAwakeRunAgain();
        attack.MakeAwakeRunAgain();
        eng::build_navmesh_from(root);

        const char* kinds[] = {"enemies/kit_soldier_rifle", "enemies/kit_soldier_smg", "enemies/kit_soldier_heavy"};
        for (int i = 0; i < soldiers; ++i) {
            // The kinds take turns, giving 14 rifle, 13 smg and 13 heavy soldiers. They stand in
            // one row at z = 12 from x = -39 to 39, a few units from the attack places.
            eng::GameObject* s = w.instantiate(w.load_prefab(kinds[i % 3]), {-39.0f + i * 2.0f, 0, 12}, eng::quat_identity);
            auto* b = s->get_component<Korvane::AIBehaviour>();
            b->wandering_pos_distributor_ref = eng::Ref<wandering_pos_distributor>(&wander);
            b->attackin_pos_distributor = eng::Ref<attacking_pos_distributor>(&attack);
            b->attack.shoot.delay_physical = 0.4f;  // about 100 bullets in flight over the field
            b->wait_time_at_attacking_pos = 1000.0f;  // stay and fire
        }
    }
    // Walks every object in the world and counts only bullets active in the hierarchy, so one that
    // is switched off but still exists is not in flight.
    int bullets() {
        int n = 0;
        w.for_each_object([&](eng::GameObject& o) {
            if (o.active_in_hierarchy() && o.get_component<Korvane::PhysicsBullet>()) ++n;
        });
        return n;
    }
};

}  // namespace

MM_COMPONENT_NAMED(BenchPlayer, "KitBenchPlayer")

static void BM_KitMissionFrame40Soldiers(benchmark::State& state) {
    Field f;
    // The field runs for a second before the alarm, so the message goes to soldiers that have
    // already been through their first frames. This and the ten seconds after it lie outside the
    // timing.
    f.r.step_seconds(1.0);
    f.w.send_to_tagged(eng::Name("AI"), eng::Name("start_shooting"));
    f.r.step_seconds(10.0);  // everyone at an attack place, firing
    bench::step_the_fight(state, f);
    state.counters["soldiers"] = f.w.count_with_tag(eng::Name("AI"));
}
// With a fixed iteration count the library does not pick its own by calling the function again
// with larger ones, which would rebuild the field and repeat the eleven seconds of warm-up each
// time.
BENCHMARK(BM_KitMissionFrame40Soldiers)->Unit(benchmark::kMicrosecond)->Iterations(600);
