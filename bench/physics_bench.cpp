// Physics hot paths: a ray cast in a scene of 1000 colliders (budget 10 us), and
// one physics step of a mission-sized scene: 40 kinematic capsules (soldiers),
// 100 bullets (small fast spheres, or rays) and 300 static boxes.
#include <benchmark/benchmark.h>

#include <random>

#include "engine/describe.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/runner.h"

using eng::Vec3;

namespace {

// The ground is a square of this edge centred on the origin, so somewhere() gives x and z from
// -100 to 100. Bullets count as gone beyond 0.7 * 200 = 140 from the origin, just short of a
// corner at about 141.4.
constexpr float arena = 200.0f;

// The order of the members matters: w and phys are taken from runner, so runner has to be built
// first. The fixed seed repeats the same sequence of draws for each Scene, which keeps runs
// comparable.
struct Scene {
    eng::Runner runner{eng::RunnerOptions{.fixed_dt = 0.02f}};
    eng::World& w = runner.world();
    eng::PhysicsWorld& phys = eng::physics(w);
    std::mt19937 rng{7};

    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    // A braced list is evaluated left to right, so x, y and z are drawn in that order; reordering
    // any draws changes every layout after them.
    Vec3 somewhere(float y_lo, float y_hi) {
        return {uniform(-arena / 2, arena / 2), uniform(y_lo, y_hi), uniform(-arena / 2, arena / 2)};
    }
    eng::GameObject& object(Vec3 at, int layer = 0) {
        eng::GameObject& o = w.create_object("o");
        o.transform().set_position(at);
        o.set_layer(layer);
        return o;
    }
    // One metre thick and centred at -0.5, which puts the walking surface at y = 0.
    void ground() { object({0, -0.5f, 0}).add_component<eng::BoxCollider>().size = {arena, 1, arena}; }
    // Boxes may sink or float: a centre at 0.5 with height 3 spans -1 to 2, a centre at 2 with
    // height 0.5 starts at 1.75.
    void static_boxes(int n) {
        for (int i = 0; i < n; ++i) {
            eng::GameObject& o = object(somewhere(0.5f, 2.0f), 10);
            o.set_static(true);
            o.transform().set_euler_angles({0, uniform(0, 360), 0});
            o.add_component<eng::BoxCollider>().size = {uniform(0.5f, 4), uniform(0.5f, 3), uniform(0.5f, 4)};
        }
    }
    // The centre lies at half the height, so `at` is the foot of the capsule. It is kinematic
    // because the bench itself moves it through its transform.
    eng::GameObject& capsule(Vec3 at) {
        eng::GameObject& o = object(at, 11);
        auto& c = o.add_component<eng::CapsuleCollider>();
        c.center = {0, 0.9f, 0};
        c.radius = 0.35f;
        c.height = 1.8f;
        o.add_component<eng::Rigidbody>().is_kinematic = true;
        return o;
    }
};

}  // namespace

static void BM_RaycastAmong1000Colliders(benchmark::State& state) {
    Scene s;
    s.ground();
    s.static_boxes(600);
    // The sum is 1 ground + 600 boxes + 200 spheres + 199 capsules = 1000 colliders.
    for (int i = 0; i < 200; ++i) s.object(s.somewhere(0.3f, 3), 12).add_component<eng::SphereCollider>().radius = 0.3f;
    for (int i = 0; i < 199; ++i) s.capsule(s.somewhere(0, 0));
    s.runner.step(2);
    struct Ray {
        Vec3 from, dir;
    };
    // Rays are drawn before the loop so that random numbers and normalising stay out of the
    // timing. Their y is small against x and z, which makes most of them long and nearly level.
    std::vector<Ray> rays(512);
    for (Ray& r : rays) {
        r.from = s.somewhere(1.0f, 2.0f);
        r.dir = eng::normalized(Vec3(s.uniform(-1, 1), s.uniform(-0.05f, 0.02f), s.uniform(-1, 1)));
    }
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        // i is never wrapped itself, as it also serves as the number of casts; cast 512 takes ray
        // 0 again.
        const Ray& r = rays[i++ % rays.size()];
        auto hit = s.phys.raycast(r.from, r.dir, 300.0f);
        hits += hit.has_value();
        benchmark::DoNotOptimize(hit);
    }
    state.counters["colliders"] = s.phys.object_count();
    // The floor of 1 avoids dividing by zero if no cast was made.
    state.counters["hit_share"] = double(hits) / double(std::max<std::size_t>(i, 1));
}
BENCHMARK(BM_RaycastAmong1000Colliders)->Unit(benchmark::kMicrosecond);

namespace {

// 40 soldiers walking in circles, 300 static boxes, and `spheres` bullets in flight.
struct Mission : Scene {
    std::vector<eng::GameObject*> soldiers;
    std::vector<eng::Rigidbody*> bullets;
    std::vector<float> phase;
    int frame = 0;

    // The bullets are drawn last, so Mission(100) and Mission(0) share the same boxes, soldiers
    // and phases, and the two step benches can be compared.
    explicit Mission(int spheres) {
        ground();
        static_boxes(300);
        for (int i = 0; i < 40; ++i) {
            soldiers.push_back(&capsule(somewhere(0, 0)));
            phase.push_back(uniform(0, 6.28f));
        }
        for (int i = 0; i < spheres; ++i) {
            eng::GameObject& o = object({0, 1.5f, 0});
            o.add_component<eng::SphereCollider>().radius = 0.03f;
            auto& rb = o.add_component<eng::Rigidbody>();
            rb.mass = 0.01f;
            rb.use_gravity = false;
            bullets.push_back(&rb);
            fire(rb);
        }
        runner.step(2);
    }
    // At 150 m/s a bullet covers 3 m in a 0.02 s step, a hundred times its radius of 0.03.
    void fire(eng::Rigidbody& rb) {
        Vec3 from = somewhere(1.0f, 1.8f);
        Vec3 dir = eng::normalized(Vec3(uniform(-1, 1), 0, uniform(-1, 1)));
        rb.transform().set_position(from);
        rb.set_velocity(dir * 150.0f);
    }
    // The heading turns 0.02 rad a call and each call moves 0.04 m, so a soldier walks a circle of
    // radius 0.04 / 0.02 = 2 m, closed after about 314 calls.
    void move_soldiers() {
        ++frame;
        for (std::size_t i = 0; i < soldiers.size(); ++i) {
            float a = phase[i] + frame * 0.02f;
            soldiers[i]->transform().translate(Vec3(std::cos(a), 0, std::sin(a)) * 0.04f);
        }
    }
    // A bullet is spent when it has left the arena or a collision has slowed it below 100 of its
    // 150 m/s. Refiring keeps the number in flight constant.
    void refire_spent() {
        for (eng::Rigidbody* rb : bullets)
            if (eng::magnitude(rb->transform().position()) > arena * 0.7f || eng::magnitude(rb->velocity()) < 100.0f)
                fire(*rb);
    }
};

}  // namespace

static void BM_StepWithSphereBullets(benchmark::State& state) {
    Mission m(100);
    for (auto _ : state) {
        m.move_soldiers();
        m.refire_spent();
        // Calling the physics directly, with the runner's own fixed_dt, leaves the rest of a frame
        // out of the figure.
        m.phys.fixed_step(0.02f);
    }
    state.counters["objects"] = m.phys.object_count();
}
BENCHMARK(BM_StepWithSphereBullets)->Unit(benchmark::kMicrosecond);

static void BM_StepWithRayBullets(benchmark::State& state) {
    Mission m(0);
    struct Bullet {
        Vec3 at, velocity;
    };
    std::vector<Bullet> bullets(100);
    auto refire = [&](Bullet& b) {
        b.at = m.somewhere(1.0f, 1.8f);
        b.velocity = eng::normalized(Vec3(m.uniform(-1, 1), 0, m.uniform(-1, 1))) * 150.0f;
    };
    for (Bullet& b : bullets) refire(b);
    for (auto _ : state) {
        m.move_soldiers();
        m.phys.fixed_step(0.02f);
        for (Bullet& b : bullets) {
            Vec3 next = b.at + b.velocity * 0.02f;
            // The segment from b.at to next is the 3 m flown in this step. A bullet that hits or
            // leaves starts afresh and first moves in the next iteration.
            if (m.phys.linecast(b.at, next) || eng::magnitude(next) > arena * 0.7f) refire(b);
            else b.at = next;
        }
    }
}
BENCHMARK(BM_StepWithRayBullets)->Unit(benchmark::kMicrosecond);

static void BM_FortyControllerMoves(benchmark::State& state) {
    Scene s;
    s.ground();
    s.static_boxes(300);
    std::vector<eng::CharacterController*> walkers;
    for (int i = 0; i < 40; ++i) {
        eng::GameObject& o = s.object(s.somewhere(0.05f, 0.05f), 11);
        auto& cc = o.add_component<eng::CharacterController>();
        cc.center = {0, 1, 0};
        walkers.push_back(&cc);
    }
    s.runner.step(2);
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (std::size_t i = 0; i < walkers.size(); ++i) {
            // The index offsets the heading by one radian per walker, so they don't all move the
            // same way.
            float a = float(i) + frame * 0.02f;
            // The small downward part presses the walker towards the ground on each move.
            walkers[i]->move(Vec3(std::cos(a) * 0.08f, -0.01f, std::sin(a) * 0.08f));
        }
    }
}
BENCHMARK(BM_FortyControllerMoves)->Unit(benchmark::kMicrosecond);
