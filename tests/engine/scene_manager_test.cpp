// Scene manager: loads, background loads held at 0.9, reloads, survivors and after-load calls.
#include <gtest/gtest.h>

#include "engine/runner.h"
#include "support/recorder.h"

namespace {
// Scene names such as "alpha" and "beta" are looked up under this folder, so the tests do not
// depend on the game's own assets.
eng::RunnerOptions fixture_assets() {
    eng::RunnerOptions o;
    o.asset_dir = std::filesystem::path(MM_TEST_DIR) / "fixtures";
    return o;
}

class Listener : public eng::Component {
public:
    static void describe(eng::Describe<Listener>& d) { d.method<&Listener::on_loaded>("on_loaded"); }
    // Storing the active scene's name at the moment of the call shows that the new scene is
    // already active when listeners hear of it.
    void on_loaded() { loaded.push_back(eng::world().active_scene()); }
    std::vector<std::string> loaded;
};

struct Scenes : ::testing::Test {
    eng::Runner runner{fixture_assets()};
    eng::World& w = runner.world();
};
}  // namespace
MM_COMPONENT(Listener)

TEST_F(Scenes, LoadingReplacesTheSceneButKeepsSurvivors) {
    ASSERT_TRUE(runner.load("beta"));
    eng::GameObject& keeper = w.create_object("keeper");
    w.dont_destroy_on_load(keeper);
    // A ref can still be asked after its object is destroyed, when get() gives null; a plain
    // pointer would dangle after the next load.
    eng::ObjectRef thing = w.find("BetaThing")->ref();
    ASSERT_TRUE(runner.load("alpha"));
    EXPECT_FALSE(thing.get());
    EXPECT_TRUE(keeper.ref().get());
    EXPECT_EQ(w.active_scene(), "alpha");
}

TEST_F(Scenes, BackgroundLoadHoldsAtExactlyPointNineUntilAllowed) {
    ASSERT_TRUE(runner.load("beta"));
    auto op = w.load_scene_async("alpha");
    // This has to be set before the first step: a small scene can be read and parsed in a single
    // frame and would then activate at once.
    op->allow_scene_activation = false;
    runner.step(5);
    EXPECT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->is_done());
    EXPECT_EQ(w.active_scene(), "beta");
    op->allow_scene_activation = true;
    runner.step(1);
    EXPECT_TRUE(op->is_done());
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(w.active_scene(), "alpha");
}

TEST_F(Scenes, BackgroundLoadRisesThroughTheFileItsPrefabsAndTheParseOneStepAFrame) {
    ASSERT_TRUE(runner.load("beta"));
    auto op = w.load_scene_async("alpha");
    op->allow_scene_activation = false;
    // Any step uses up a budget of one byte, which spreads the load over several frames so that
    // the progress between them can be seen.
    op->bytes_per_frame = 1;  // one step a frame
    std::vector<float> progress;
    // Three steps need three frames; the fourth shows that a held load stays at 3 steps and 0.9.
    for (int frame = 0; frame < 4; ++frame) {
        runner.step(1);
        progress.push_back(op->progress());
        EXPECT_EQ(op->steps_done(), std::min(frame + 1, 3)) << frame;
    }
    EXPECT_EQ(op->steps_total(), 3);  // the file, prefab:parts/base, the parse
    EXPECT_GT(progress[0], 0.0f);
    EXPECT_GT(progress[1], progress[0]);
    // 0.9 is reached with the last step, so after two of three the value must still be below it.
    EXPECT_LT(progress[1], 0.9f);
    EXPECT_EQ(progress[2], 0.9f);
    EXPECT_EQ(progress[3], 0.9f);
    EXPECT_EQ(w.active_scene(), "beta");
    op->allow_scene_activation = true;
    runner.step(1);
    EXPECT_EQ(op->progress(), 1.0f);
    ASSERT_EQ(w.active_scene(), "alpha");
    EXPECT_NE(w.find("Base"), nullptr);

    // Its prefab is loaded now: a second load has no step for it, and the whole load fits one frame.
    ASSERT_TRUE(runner.load("beta"));
    auto again = w.load_scene_async("alpha");
    again->allow_scene_activation = false;
    runner.step(1);
    EXPECT_EQ(again->steps_total(), 2);
    EXPECT_EQ(again->progress(), 0.9f);
}

TEST_F(Scenes, ALoadAskedDuringAFrameHappensAtItsEnd) {
    ASSERT_TRUE(runner.load("beta"));
    // Asks for the load in the middle of a frame and reads the active scene straight after, to
    // show that the request does not switch scenes under running code.
    struct Asker : eng::Component {
        void update() override {
            eng::world().load_scene("alpha");
            seen_scene = eng::world().active_scene();
        }
        std::string seen_scene;
    };
    eng::GameObject& o = w.create_object("asker");
    // Without this the load would destroy the object, and the asker reference read after the step
    // would dangle.
    w.dont_destroy_on_load(o);
    auto& asker = o.add_component<Asker>();
    runner.step(1);
    EXPECT_EQ(asker.seen_scene, "beta");
    EXPECT_EQ(w.active_scene(), "alpha");
}

TEST_F(Scenes, ReloadRebuildsAndListenersHearEveryLoad) {
    eng::GameObject& o = w.create_object("listener");
    w.dont_destroy_on_load(o);
    auto& l = o.add_component<Listener>();
    // Added before the first load on an object that outlives loads, so it hears both the load and
    // the reload: "beta" twice.
    w.add_scene_loaded_listener(l, "on_loaded");
    ASSERT_TRUE(runner.load("beta"));
    eng::ObjectRef first = w.find("BetaThing")->ref();
    // Asked outside a frame, the reload is finished when the call returns: the old object is gone
    // and a new one of the same name stands in its place, with no step between.
    w.reload_scene();
    EXPECT_FALSE(first.get());
    EXPECT_NE(w.find("BetaThing"), nullptr);
    EXPECT_EQ(l.loaded, (std::vector<std::string>{"beta", "beta"}));
}

TEST_F(Scenes, AFailedBackgroundLoadReportsFailure) {
    ASSERT_TRUE(runner.load("beta"));
    auto op = w.load_scene_async("broken");
    runner.step(2);
    EXPECT_TRUE(op->failed());
    // A failed load is not done either, so code that waits on is_done() alone would miss the
    // failure; failed() has to be checked too.
    EXPECT_FALSE(op->is_done());
    EXPECT_EQ(w.active_scene(), "beta");
}

TEST_F(Scenes, TimeScaleSurvivesSceneLoads) {
    // Set before the load, so a load that put the time scale back to 1 would be caught. Code that
    // pauses the game must undo it itself.
    eng::set_time_scale(0.0f);
    ASSERT_TRUE(runner.load("beta"));
    EXPECT_EQ(eng::time_scale(), 0.0f);
}
