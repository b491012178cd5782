// Engine hot paths: named messages (beside one virtual call, their baseline), tag
// lookups, prefab instantiation.
#include <benchmark/benchmark.h>

#include "engine/describe.h"
#include "engine/runner.h"
#include "engine/scene_loader.h"

namespace {

// Its handlers do almost nothing, so a message's time is nearly all lookup and dispatch. The
// totals give the benchmarks a result to observe, which keeps the work from being optimised away.
class Receiver : public eng::Component {
public:
    static void describe(eng::Describe<Receiver>& d) {
        d.method<&Receiver::damage_is>("damage_is");
        d.method<&Receiver::start_shooting>("start_shooting");
        d.method<&Receiver::my_spawn_id>("my_spawn_id");
    }
    void damage_is(float d) { total += d; }
    void start_shooting() { ++alerts; }
    void my_spawn_id(int id) { spawn = id; }
    float total = 0;
    int alerts = 0;
    int spawn = 0;
};

// Describes methods, but not damage_is, so a message of that name has to pass it by. It stands for
// the components that make a search longer without answering.
class Bystander : public eng::Component {
public:
    static void describe(eng::Describe<Bystander>& d) {
        d.method<&Bystander::open>("open");
        d.method<&Bystander::close>("close");
    }
    void open() {}
    void close() {}
};

// The baseline of a named message: one call through a virtual table.
class Hittable {
public:
    virtual ~Hittable() = default;
    virtual void damage_is(float d) = 0;
};
class HitTarget : public Hittable {
public:
    void damage_is(float d) override { total += d; }
    float total = 0;
};

}  // namespace
// The prefab benchmark names both types as strings in its JSON, so they have to be registered
// under these names.
MM_COMPONENT(Receiver)
MM_COMPONENT(Bystander)

static void BM_SendMessageToFiveComponents(benchmark::State& state) {
    // The receiver is the third of five components, with two bystanders on either side.
    eng::Runner runner;
    eng::GameObject& o = runner.world().create_object("soldier");
    o.add_component<Bystander>();
    o.add_component<Bystander>();
    auto& r = o.add_component<Receiver>();
    o.add_component<Bystander>();
    o.add_component<Bystander>();
    // Made before the loop, so building the name from its text is not timed.
    eng::Name damage("damage_is");
    for (auto _ : state) {
        runner.world().send_message(o, damage, 25.0f);
        benchmark::DoNotOptimize(r.total);
    }
}
BENCHMARK(BM_SendMessageToFiveComponents);

using eng::operator""_name;

static void BM_VirtualCall(benchmark::State& state) {
    HitTarget target;
    Hittable* h = &target;
    for (auto _ : state) {
        // Hides from the compiler which object h points to; otherwise it could see the HitTarget
        // and replace the virtual call with a direct or inlined one, and the baseline would
        // measure nothing.
        benchmark::DoNotOptimize(h);
        h->damage_is(25.0f);
        benchmark::DoNotOptimize(target.total);
    }
}
BENCHMARK(BM_VirtualCall)->Name("VirtualCall");

// A message by literal name to an object of eight components, one of which receives it.
static void BM_MessageOneOfEight(benchmark::State& state) {
    // The receiver is fifth of eight: four bystanders come before it and three after.
    eng::Runner runner;
    eng::GameObject& o = runner.world().create_object("soldier");
    for (int i = 0; i < 4; ++i) o.add_component<Bystander>();
    auto& r = o.add_component<Receiver>();
    for (int i = 0; i < 3; ++i) o.add_component<Bystander>();
    eng::World& w = runner.world();
    for (auto _ : state) {
        // The name is written inside the loop, as game code would write it, so whatever it costs
        // to make is part of the time.
        w.send_message(o, "damage_is"_name, 25.0f);
        benchmark::DoNotOptimize(r.total);
    }
}
BENCHMARK(BM_MessageOneOfEight)->Name("MessageOneOfEight");

// A message by literal name to an object of five components that all receive it.
static void BM_MessageFiveReceivers(benchmark::State& state) {
    eng::Runner runner;
    eng::GameObject& o = runner.world().create_object("soldier");
    // One message here means five handler calls. Set beside MessageOneOfEight, this shows how much
    // of the cost lies in calling handlers rather than in passing over components.
    for (int i = 0; i < 5; ++i) o.add_component<Receiver>();
    const Receiver& first = *o.get_component<Receiver>();
    eng::World& w = runner.world();
    for (auto _ : state) {
        w.send_message(o, "damage_is"_name, 25.0f);
        benchmark::DoNotOptimize(first.total);
    }
}
BENCHMARK(BM_MessageFiveReceivers)->Name("MessageFiveReceivers");

static void BM_FindAllWithTag500(benchmark::State& state) {
    eng::Runner runner;
    eng::World& w = runner.world();
    for (int i = 0; i < 500; ++i) w.create_object("o").set_tag(i % 5 == 0 ? "AI" : "Untagged");
    for (int i = 0; i < 500; i += 7) w.find("o")->set_tag("enemy_soldier");
    std::vector<eng::ObjectRef> out;
    // Room for more than all 500 objects, so a full result fits without allocating inside the
    // timed loop.
    out.reserve(512);
    eng::Name tag("AI");
    for (auto _ : state) {
        w.find_all_with_tag(tag, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["found"] = static_cast<double>(out.size());
}
BENCHMARK(BM_FindAllWithTag500);

static void BM_CountWithTag500(benchmark::State& state) {
    eng::Runner runner;
    eng::World& w = runner.world();
    // Every object carries the tag, so the answer is as large as it can be; unlike the lookup
    // above, no list is filled.
    for (int i = 0; i < 500; ++i) w.create_object("o").set_tag("enemy_soldier");
    eng::Name tag("enemy_soldier");
    for (auto _ : state) benchmark::DoNotOptimize(w.count_with_tag(tag));
}
BENCHMARK(BM_CountWithTag500);

// Builds a root with 19 children: 20 objects and 1 + 19 * 2 = 39 components. The text is parsed
// once before the loop, so only making and removing the objects is timed.
static void BM_InstantiateAndDestroy20ObjectPrefab(benchmark::State& state) {
    eng::Runner runner;
    std::string json = R"({"name":"Squad","components":[{"type":"Receiver"}],"children":[)";
    for (int i = 0; i < 19; ++i) {
        // A comma goes before each child but the first, since JSON allows none at the end of the
        // list.
        if (i) json += ",";
        json += R"({"name":"m)" + std::to_string(i) +
                R"(","tag":"enemy_soldier","position":[1,0,2],"components":[{"type":"Receiver"},{"type":"Bystander"}]})";
    }
    json += "]}";
    eng::PrefabRef p = eng::parse_prefab(runner.world(), json, "bench", "squad");
    for (auto _ : state) {
        eng::GameObject* o = runner.world().instantiate(p, {0, 0, 0}, eng::quat_identity);
        runner.world().destroy(*o);
        // The step belongs to the measured work: anything destroy leaves for the frame to finish
        // is paid for in the same iteration, and objects do not pile up from one iteration to the
        // next.
        runner.step(1);
    }
}
BENCHMARK(BM_InstantiateAndDestroy20ObjectPrefab);

// No messages are sent, so this is what a frame costs merely for having 500 objects with one
// component each.
static void BM_EmptyFrameWith500Objects(benchmark::State& state) {
    eng::Runner runner;
    for (int i = 0; i < 500; ++i) runner.world().create_object("o").add_component<Receiver>();
    for (auto _ : state) runner.step(1);
}
BENCHMARK(BM_EmptyFrameWith500Objects);
