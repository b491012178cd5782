// Object lifecycle: creation order, activation, start timing, destroy rules and the frame order.
#include <gtest/gtest.h>

#include "engine/anim/animation_system.h"
#include "engine/audio/audio_system.h"
#include "engine/input/input.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/ads.h"
#include "engine/platform/platform.h"
#include "engine/platform/settings.h"
#include "engine/platform/web.h"
#include "engine/runner.h"
#include "engine/terrain/heightfield.h"
#include "engine/ui/event_router.h"
#include "engine/ui/notice.h"
#include "engine/scene_loader.h"
#include "support/recorder.h"

using test::events;
using test::joined_events;
using test::Recorder;

namespace {

// The event list is shared between tests, so SetUp empties it; otherwise marks from an earlier
// test would show up in the expected strings. w refers into runner, so runner must come first.
struct Lifecycle : ::testing::Test {
    eng::Runner runner;
    eng::World& w = runner.world();
    void SetUp() override { events().clear(); }
    eng::PrefabRef prefab(const char* json) { return eng::parse_prefab(w, json, "test.json", "test"); }
};

// Every hook of the frame leaves a mark; the frame order is the one written in world.h.
class FrameProbe : public eng::Component {
public:
    // Makes timed known under its name, which is how invoke refers to it in start().
    static void describe(eng::Describe<FrameProbe>& d) { d.method<&FrameProbe::timed>("timed"); }
    void start() override {
        events().push_back("start");
        invoke("timed", 0.0);
        start_routine(routine());
    }
    void fixed_update() override { events().push_back("fixed_update"); }
    void update() override { events().push_back("update"); }
    void late_update() override { events().push_back("late_update"); }
    void timed() { events().push_back("invoke"); }
    // The first wait moves the routine on to the following frame, where it resumes between update
    // and animate. The second wait resumes after late_update but before the systems' end_frame.
    eng::Routine routine() {
        co_await eng::next_frame();
        events().push_back("routine");
        co_await eng::end_of_frame();
        events().push_back("end_of_frame");
    }
};

// Marks the system side of the frame. The texts name the stage, not the hook: begin_frame writes
// "input" and end_frame writes "render".
class AnimProbe : public eng::System {
public:
    void begin_frame() override { events().push_back("input"); }
    void fixed_step(float) override { events().push_back("physics"); }
    void animate(float) override { events().push_back("animate"); }
    void end_frame() override { events().push_back("render"); }
};

}  // namespace

MM_COMPONENT(FrameProbe)

TEST_F(Lifecycle, FrameRunsItsStepsInTheDocumentedOrder) {
    w.add_system(std::make_unique<AnimProbe>());
    w.time().fixed_delta = 1.0f / 60.0f;  // exactly one fixed step per frame
    eng::GameObject& o = w.create_object("probe");
    o.add_component<FrameProbe>();
    runner.step(1);  // start; the routine waits for the next frame
    // Throws away the first frame, which holds one-time marks such as start, so the list below
    // shows an ordinary frame.
    events().clear();
    runner.step(1);
    EXPECT_EQ(joined_events(),
              "input fixed_update physics update routine animate late_update end_of_frame render");
}

TEST_F(Lifecycle, TheEngineSystemsAreMadeWithTheWorldInTheOrderOfTheFrame) {
    // Pairs each expected system with a name by its address. A system that is not in this table
    // comes out as "?", so adding one to the world breaks the string until it is listed here.
    const std::pair<const char*, eng::System*> known[] = {
        {"Platform", w.system<eng::Platform>()},   {"Settings", w.system<eng::Settings>()},
        {"Input", w.system<eng::Input>()},         {"EventRouter", w.system<eng::EventRouter>()},
        {"Notices", w.system<eng::Notices>()},
        {"Ads", w.system<eng::Ads>()},             {"Web", w.system<eng::Web>()},
        {"PhysicsWorld", w.system<eng::PhysicsWorld>()}, {"AnimationSystem", w.system<eng::AnimationSystem>()},
        {"NavSystem", w.system<eng::NavSystem>()}, {"TerrainLibrary", w.system<eng::TerrainLibrary>()},
        {"AudioSystem", w.system<eng::AudioSystem>()},
    };
    std::string order;
    for (int i = 0; i < w.system_count(); ++i) {
        const char* name = "?";
        for (const auto& [n, s] : known)
            if (s == &w.system_at(i)) name = n;
        order += (order.empty() ? "" : " ") + std::string(name);
    }
    EXPECT_EQ(order, "Platform Settings Input EventRouter Notices Ads Web PhysicsWorld AnimationSystem NavSystem TerrainLibrary "
                     "AudioSystem");
}

TEST_F(Lifecycle, InstantiateBuildsAllThenAwakesThenEnables) {
    auto p = prefab(R"({"name":"root","components":[{"type":"Recorder"}],
        "children":[{"name":"a","components":[{"type":"Recorder"}]},
                    {"name":"off","active":false,"components":[{"type":"Recorder"}]},
                    {"name":"disabled","components":[{"type":"Recorder","enabled":false}]}]})");
    ASSERT_TRUE(p);
    eng::GameObject* root = w.instantiate(p);
    ASSERT_NE(root, nullptr);
    // Parents come before children, and the awakes are all done before the first on_enable, so an
    // on_enable can rely on its neighbours being awake. The inactive object gets neither call; the
    // disabled component is awakened but not enabled.
    EXPECT_EQ(joined_events(), "root.awake a.awake disabled.awake root.on_enable a.on_enable");
    // The copy is found at once.
    EXPECT_EQ(w.find("a"), root->transform().find("a"));
}

TEST_F(Lifecycle, StartRunsJustBeforeTheFirstUpdateOfEnabledComponents) {
    eng::GameObject& o = w.create_object("o");
    Recorder& r = o.add_component<Recorder>();
    r.set_enabled(false);
    // Drops the marks left by adding and disabling the component, so only the frames that follow
    // are compared.
    events().clear();
    runner.step(2);
    EXPECT_EQ(joined_events(), "");  // disabled: no start, no update
    // on_enable comes with this call, while start waits for the next frame and runs right before
    // update.
    r.set_enabled(true);
    runner.step(1);
    EXPECT_EQ(joined_events(), "o.on_enable o.start o.update o.late_update");
}

TEST_F(Lifecycle, InactiveObjectAwakesWhenFirstActivated) {
    auto p = prefab(R"({"name":"p","active":false,"components":[{"type":"Recorder"}]})");
    eng::GameObject* o = w.instantiate(p);
    EXPECT_EQ(joined_events(), "");
    runner.step(1);
    EXPECT_EQ(joined_events(), "");
    o->set_active(true);
    EXPECT_EQ(joined_events(), "p.awake p.on_enable");
    // Switching off and on again repeats on_disable and on_enable, but awake happens once in an
    // object's life.
    o->set_active(false);
    o->set_active(true);
    EXPECT_EQ(joined_events(), "p.awake p.on_enable p.on_disable p.on_enable");
}

TEST_F(Lifecycle, ChildIsActiveInHierarchyOnlyWhenEveryAncestorIs) {
    eng::GameObject& a = w.create_object("a");
    eng::GameObject& b = w.create_object("b", &a);
    eng::GameObject& c = w.create_object("c", &b);
    b.set_active(false);
    EXPECT_TRUE(c.active_self());
    EXPECT_FALSE(c.active_in_hierarchy());
    // Now the top object is off and b is on again. c stays inactive, because one inactive ancestor
    // at any height is enough.
    a.set_active(false);
    b.set_active(true);
    EXPECT_FALSE(c.active_in_hierarchy());
    a.set_active(true);
    EXPECT_TRUE(c.active_in_hierarchy());
}

TEST_F(Lifecycle, DestroyIsDeferredIdempotentAndTakesChildren) {
    eng::GameObject& parent = w.create_object("parent");
    eng::GameObject& child = w.create_object("child", &parent);
    child.add_component<Recorder>();
    // Taken as ObjectRef because parent and child dangle once the objects are destroyed; a ref
    // gives null instead.
    eng::ObjectRef pr = parent.ref(), cr = child.ref();
    runner.step(1);
    struct Destroyer : eng::Component {
        eng::ObjectRef victim;
        void update() override {
            if (auto* v = victim.get()) {
                eng::destroy(*v);
                // The second call on the same object must change nothing: the child's on_disable
                // and on_destroy still end the list, once each.
                eng::destroy(*v);
                EXPECT_TRUE(victim.get()) << "still there until the end of the frame";
            }
        }
    };
    eng::GameObject& d = w.create_object("destroyer");
    d.add_component<Destroyer>().victim = pr;
    events().clear();
    runner.step(1);  // Destroyer starts this frame and destroys at its update
    EXPECT_FALSE(pr.get());
    EXPECT_FALSE(cr.get());
    // The child still had its late_update: the destroy waited for the end of the frame.
    ASSERT_GE(events().size(), 3u);
    // Destroyer records nothing, so the last three events belong to the child. The size check
    // above matters, as size() - 3 is unsigned and would wrap on a shorter list.
    EXPECT_EQ(events()[events().size() - 3], "child.late_update");
    EXPECT_EQ(events()[events().size() - 2], "child.on_disable");
    EXPECT_EQ(events().back(), "child.on_destroy");
}

TEST_F(Lifecycle, DelayedDestroyKeepsTheEarliestDeadline) {
    eng::GameObject& o = w.create_object("o");
    eng::ObjectRef r = o.ref();
    w.destroy(o, 1.0);
    // An earlier deadline replaces the 1.0 and the later 2.0 is ignored, so 0.5 counts: the object
    // is there after 0.45 seconds and gone after about 0.55.
    w.destroy(o, 0.5);
    w.destroy(o, 2.0);
    runner.step_seconds(0.45);
    EXPECT_TRUE(r.get());
    runner.step_seconds(0.1);
    EXPECT_FALSE(r.get());
}

TEST_F(Lifecycle, ReferencesToDestroyedObjectsNeverReachTheirSlotsNewTenant) {
    eng::GameObject& a = w.create_object("a");
    eng::ObjectRef ra = a.ref();
    eng::Ref<Recorder> rc(&a.add_component<Recorder>());
    // No frame is running, and the references below must be dead without any step in between,
    // unlike a destroy from within update.
    w.destroy(a);
    eng::GameObject& b = w.create_object("b");  // likely reuses the slot
    b.add_component<Recorder>();
    EXPECT_FALSE(ra.get());
    EXPECT_FALSE(rc.get());
    EXPECT_TRUE(b.ref().get());
}

TEST_F(Lifecycle, PerFrameHooksStillRunAtTimeScaleZeroWithZeroDelta) {
    struct DeltaProbe : eng::Component {
        std::vector<float> seen;
        void update() override { seen.push_back(eng::delta_time()); }
        // Writes -1 as a marker. The expected list has three zeros and no -1, so fixed steps stop
        // at time scale zero while update goes on.
        void fixed_update() override { seen.push_back(-1.0f); }
    };
    eng::GameObject& o = w.create_object("o");
    auto& p = o.add_component<DeltaProbe>();
    eng::set_time_scale(0.0f);
    runner.step(3);
    EXPECT_EQ(p.seen, (std::vector<float>{0.0f, 0.0f, 0.0f}));
    EXPECT_DOUBLE_EQ(eng::time(), 0.0);
    // Real time ignores the scale, so code that must run during a pause can use it.
    EXPECT_GT(eng::realtime(), 0.0);
}

TEST_F(Lifecycle, OnlyTopLevelObjectsCanBeMarkedToSurviveSceneChanges) {
    eng::GameObject& top = w.create_object("top");
    eng::GameObject& child = w.create_object("child", &top);
    // Refused with a log line: a child cannot outlive a scene apart from its parent, so it stays
    // in the scene it had.
    w.dont_destroy_on_load(child);
    EXPECT_TRUE(runner.log().contains("only works for top-level objects: child"));
    EXPECT_NE(child.scene(), 0);
    // Moves the whole tree to scene 0, the child included, although the call on the child itself
    // was refused.
    w.dont_destroy_on_load(top);
    EXPECT_EQ(top.scene(), 0);
    EXPECT_EQ(child.scene(), 0);
}

namespace {
struct SelfDestroyer : eng::Component {
    void awake() override { eng::destroy(game_object()); }
};
}  // namespace
MM_COMPONENT(SelfDestroyer)

TEST_F(Lifecycle, AnObjectDestroyingItselfWhileWakingOutsideAFrameIsSafe) {
    // SelfDestroyer is listed before Recorder and the kid, so the destroy is asked for while the
    // wake pass still has components to visit.
    auto p = prefab(R"({"name":"copy","components":[{"type":"SelfDestroyer"},{"type":"Recorder"}],
                        "children":[{"name":"kid","components":[{"type":"Recorder"}]}]})");
    // No step is needed for the object to go. instantiate can therefore return null even for a
    // valid prefab, and callers have to check the result.
    eng::GameObject* o = w.instantiate(p);
    EXPECT_EQ(o, nullptr) << "gone once the wake pass is over";
    EXPECT_EQ(w.find("kid"), nullptr);
}
