// Pooled prefabs: a destroyed copy comes back from instantiate reset to the prefab's
// state, through the same lifecycle and ids in the same order as a new copy; copies
// that changed shape, and prefabs that name their own objects, are built anew.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/runner.h"
#include "engine/scene_loader.h"
#include "support/recorder.h"

using test::events;
using test::joined_events;
using test::Recorder;

namespace {

// A component with state of its own beside its described fields, changed while it lives.
class Wear : public eng::Component {
public:
    static void describe(eng::Describe<Wear>& d) { d.field("hits", &Wear::hits); }
    void awake() override { ++wakes; }
    void update() override { ++frames; }
    int hits = 0;
    int wakes = 0;
    int frames = 0;
    std::vector<int> marks;
};

// A line of points refilled each life, and a scratch list, whose storage a reused copy keeps.
class Trace : public eng::Component {
public:
    static void describe(eng::Describe<Trace>& d) {
        d.field("points", &Trace::points);
        d.keep_storage<&Trace::points, &Trace::scratch>();
    }
    std::vector<int> points;
    std::vector<int> scratch;
    int drawn = 0;
};

// Takes over Trace's fields; being made over again must make a whole LongTrace.
class LongTrace : public Trace {
public:
    static void describe(eng::Describe<LongTrace>& d) { d.base<Trace>(); }
    void awake() override { ++wakes; }
    int wakes = 0;
};

constexpr const char* bullet = R"({"name":"Shot","pooled":true,"tag":"Shot","layer":3,
    "components":[{"type":"Recorder","fields":{"label":"shot","count":2,"numbers":[1,2]}},{"type":"PoolWear","fields":{"hits":4}}],
    "children":[{"name":"Trail","position":[0,0,-1],"components":[{"type":"Recorder","fields":{"label":"trail"}}]},
                {"name":"Spark","active":false,"components":[{"type":"Recorder","enabled":false}]}]})";

std::string unpooled(std::string json) { return json.replace(json.find(R"("pooled":true,)"), 14, ""); }

struct Pool : ::testing::Test {
    eng::Runner runner;
    eng::World& w = runner.world();
    void SetUp() override { events().clear(); }
    eng::PrefabRef prefab(const std::string& json) { return eng::parse_prefab(w, json, "shot.json", "shot"); }
};

}  // namespace

MM_COMPONENT_NAMED(Wear, "PoolWear")
MM_COMPONENT_NAMED(Trace, "PoolTrace")
MM_COMPONENT_NAMED(LongTrace, "PoolLongTrace")

TEST_F(Pool, ADestroyedCopyComesBackResetToThePrefab) {
    const eng::PrefabRef p = prefab(bullet);
    ASSERT_TRUE(p);
    eng::GameObject* first = w.instantiate(p, {5, 0, 0}, eng::quat_identity);
    ASSERT_NE(first, nullptr);
    const eng::ObjectRef old = first->ref();
    // Everything a life changes: fields, own state, name, tag, layer, pose, children's activity.
    auto* rec = first->get_component<Recorder>();
    rec->label = "worn";
    rec->numbers.push_back(9);
    rec->set_enabled(false);
    auto* wear = first->get_component<Wear>();
    wear->hits = 40;
    wear->marks.assign(3, 7);
    first->set_name("Moved");
    first->set_tag(eng::Name("Other"));
    first->set_layer(5);
    first->transform().find("Trail")->transform().set_local_position({3, 3, 3});
    first->transform().find("Spark")->set_active(true);
    runner.step(3);
    w.destroy(*first);
    runner.step(1);
    EXPECT_FALSE(old);
    EXPECT_EQ(w.parked_copies(p), 1);
    events().clear();

    eng::GameObject* again = w.instantiate(p, {1, 2, 3}, eng::quat_identity);
    ASSERT_EQ(again, first);  // the same object, handed out again
    EXPECT_EQ(w.parked_copies(p), 0);
    EXPECT_FALSE(old);  // under new ids: old references stay dead
    EXPECT_EQ(joined_events(), "shot.awake trail.awake shot.on_enable trail.on_enable");
    EXPECT_EQ(again->name(), "Shot");
    EXPECT_EQ(again->tag(), eng::Name("Shot"));
    EXPECT_EQ(w.find_with_tag(eng::Name("Shot")), again);
    EXPECT_EQ(w.find_with_tag(eng::Name("Other")), nullptr);
    EXPECT_EQ(again->layer(), 3);
    EXPECT_EQ(again->transform().position(), eng::Vec3(1, 2, 3));
    EXPECT_EQ(again->transform().find("Trail")->transform().local_position(), eng::Vec3(0, 0, -1));
    EXPECT_FALSE(again->transform().find("Spark")->active_self());
    rec = again->get_component<Recorder>();
    EXPECT_TRUE(rec->enabled());
    EXPECT_EQ(rec->label, "shot");
    EXPECT_EQ(rec->count, 2);
    EXPECT_EQ(rec->numbers, (std::vector<int>{1, 2}));
    wear = again->get_component<Wear>();
    EXPECT_EQ(wear->hits, 4);
    EXPECT_EQ(wear->wakes, 1);
    EXPECT_TRUE(wear->marks.empty());
    EXPECT_EQ(again->transform().find("Spark")->get_component<Recorder>()->enabled(), false);
    runner.step(1);
    EXPECT_EQ(wear->frames, 1);  // started and updated like a new copy
    EXPECT_EQ(joined_events(), "shot.awake trail.awake shot.on_enable trail.on_enable shot.start trail.start "
                               "shot.update trail.update shot.late_update trail.late_update");
}

// The same story with and without the pool: the same hooks and the same ids, copy after copy,
// beside other objects made and destroyed in between.
TEST_F(Pool, CopiesTakeTheSameIdsAndHooksAsNewOnes) {
    auto story = [](const std::string& json) {
        eng::Runner r;
        eng::World& world = r.world();
        events().clear();
        const eng::PrefabRef p = eng::parse_prefab(world, json, "shot.json", "shot");
        std::vector<std::string> ids;
        std::vector<eng::GameObject*> live;
        for (int round = 0; round < 6; ++round) {
            for (int k = 0; k < 1 + round % 3; ++k) live.push_back(world.instantiate(p, {float(k), 0, 0}, eng::quat_identity));
            eng::GameObject& other = world.create_object("Other");
            other.add_component<Recorder>();
            for (eng::GameObject* g : live) {
                ids.push_back(std::to_string(g->id().index) + "." + std::to_string(g->transform().child(0)->id().index));
                ids.push_back(std::to_string(g->get_component<Wear>()->id().index));
            }
            r.step(2);
            for (std::size_t k = 0; k < live.size(); k += 2) world.destroy(*live[k]);
            if (round % 2) world.destroy(other);
            r.step(1);
            live.clear();
            world.for_each_object([&](eng::GameObject& g) {
                if (g.name() == "Shot") live.push_back(&g);
            });
        }
        return std::pair(ids, joined_events());
    };
    const auto pooled = story(bullet);
    const auto fresh = story(unpooled(bullet));
    EXPECT_EQ(pooled.first, fresh.first);
    EXPECT_EQ(pooled.second, fresh.second);
}

// Containers a type names to keep come back reset (the prefab's values, or empty) in the
// storage they had, so a copy refilling them each life does not go to the heap; the rest
// of the component is made over again.
TEST_F(Pool, AReusedCopyKeepsTheStorageItsTypeNames) {
    const eng::PrefabRef p = prefab(R"({"name":"Shot","pooled":true,
        "components":[{"type":"PoolTrace","fields":{"points":[1,2]}},{"type":"PoolLongTrace","fields":{"points":[3]}}]})");
    ASSERT_TRUE(p);
    eng::GameObject* first = w.instantiate(p);
    auto* trace = first->get_component<Trace>();
    auto* long_trace = first->get_component<LongTrace>();
    trace->points.assign(100, 5);
    trace->scratch.assign(50, 6);
    trace->drawn = 7;
    long_trace->points.assign(80, 5);
    const int* points_storage = trace->points.data();
    const int* scratch_storage = trace->scratch.data();
    runner.step(1);
    w.destroy(*first);
    runner.step(1);

    eng::GameObject* again = w.instantiate(p);
    ASSERT_EQ(again, first);
    EXPECT_EQ(trace->points, (std::vector<int>{1, 2}));
    EXPECT_EQ(trace->points.data(), points_storage);
    EXPECT_TRUE(trace->scratch.empty());
    EXPECT_EQ(trace->scratch.data(), scratch_storage);
    EXPECT_EQ(trace->drawn, 0);
    ASSERT_EQ(again->get_component<LongTrace>(), long_trace);  // still a LongTrace, not a Trace
    EXPECT_EQ(long_trace->points, (std::vector<int>{3}));
    EXPECT_EQ(long_trace->wakes, 1);  // made over as a LongTrace, then woken once
}

TEST_F(Pool, ACopyThatChangedShapeIsFreed) {
    const eng::PrefabRef p = prefab(bullet);
    struct Case {
        const char* what;
        void (*change)(eng::World&, eng::GameObject&);
    };
    const Case cases[] = {
        {"a component added", [](eng::World&, eng::GameObject& g) { g.add_component<Recorder>(); }},
        {"a component destroyed", [](eng::World& world, eng::GameObject& g) { world.destroy(*g.get_component<Wear>()); }},
        {"a child added", [](eng::World& world, eng::GameObject& g) { world.create_object("Extra", &g); }},
        {"a child taken away", [](eng::World&, eng::GameObject& g) { g.transform().child(0)->transform().set_parent(nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::GameObject* copy = w.instantiate(p);
        c.change(w, *copy);
        runner.step(1);
        w.destroy(*copy);
        runner.step(1);
        EXPECT_EQ(w.parked_copies(p), 0);
    }
    eng::GameObject* kept = w.instantiate(p);
    w.destroy(*kept);
    runner.step(1);
    EXPECT_EQ(w.parked_copies(p), 1);
}

TEST_F(Pool, APrefabNamingItsOwnObjectsIsBuiltAnew) {
    const eng::PrefabRef p = prefab(R"({"name":"Shot","pooled":true,
        "components":[{"type":"Recorder","fields":{"target":"#/Shot/Trail"}}],"children":[{"name":"Trail"}]})");
    ASSERT_TRUE(p);
    eng::GameObject* a = w.instantiate(p);
    ASSERT_NE(a, nullptr);
    w.destroy(*a);
    eng::GameObject* b = w.instantiate(p);
    EXPECT_EQ(w.parked_copies(p), 0);
    EXPECT_EQ(b->get_component<Recorder>()->target.get(), b->transform().child(0));
}

TEST_F(Pool, PooledMustBeABoolean) {
    EXPECT_FALSE(prefab(R"({"name":"Shot","pooled":"yes"})"));
    EXPECT_TRUE(prefab(R"({"name":"Shot","pooled":false})"));
}
