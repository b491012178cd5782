// Routines and timed calls: when they resume, what stops them, and time scale 0.
#include <gtest/gtest.h>

#include "engine/runner.h"
#include "support/recorder.h"

using test::events;
using test::joined_events;

namespace {

class Waiter : public eng::Component {
public:
    // Only the methods reached by name need an entry here: invoke looks up "tick" and send_message
    // looks up "seconds". The other routines are started by direct call.
    static void describe(eng::Describe<Waiter>& d) {
        d.method<&Waiter::tick>("tick");
        d.method<&Waiter::seconds>("seconds");
    }
    // The frame number in the text lets a test check when a call came as well as its order.
    void tick() { events().push_back("tick@" + std::to_string(eng::frame_count())); }
    eng::Routine seconds() {
        events().push_back("begin");
        co_await eng::wait_seconds(0.5);
        events().push_back("game@" + std::to_string(eng::frame_count()));
    }
    eng::Routine frames() {
        for (int i = 0; i < 3; ++i) {
            co_await eng::next_frame();
            events().push_back("frame@" + std::to_string(eng::frame_count()));
        }
    }
    eng::Routine realtime() {
        co_await eng::wait_realtime(0.1);
        events().push_back("real");
    }
    eng::Routine until(const bool* flag) {
        // The lambda copies the pointer, so each check reads the caller's bool afresh; that bool
        // must outlive the wait.
        co_await eng::wait_until([flag] { return *flag; });
        events().push_back("until");
    }
    eng::Routine child() {
        co_await eng::wait_seconds(0.1);
        events().push_back("child");
    }
    eng::Routine parent() {
        // Awaiting the child holds the parent back until the child has ended, so "child" is logged
        // before "parent".
        co_await child();
        events().push_back("parent");
    }
};

struct Routines : ::testing::Test {
    // With a fixed 0.1 s frame, step(n) is n * 0.1 s of time, and the frame numbers expected below
    // rest on that. The runner must stay the first member, as the ones after it are built from it
    // in this order.
    eng::Runner runner{eng::RunnerOptions{.fixed_dt = 0.1f}};
    eng::World& w = runner.world();
    eng::GameObject& obj = w.create_object("o");
    Waiter& waiter = obj.add_component<Waiter>();
    // The event list is shared by the tests, so it is emptied before each one.
    void SetUp() override { events().clear(); }
};

}  // namespace
MM_COMPONENT(Waiter)

TEST_F(Routines, RunAtOnceUntilTheFirstWaitThenResumeWhenDue) {
    waiter.start_routine(waiter.seconds());
    EXPECT_EQ(joined_events(), "begin");
    runner.step(4);  // 0.4 s
    EXPECT_EQ(joined_events(), "begin");
    runner.step(1);
    EXPECT_EQ(joined_events(), "begin game@5");
}

TEST_F(Routines, FrameWaitsResumeOncePerFrame) {
    waiter.start_routine(waiter.frames());
    runner.step(3);
    EXPECT_EQ(joined_events(), "frame@1 frame@2 frame@3");
}

TEST_F(Routines, GameSecondsStandStillAtTimeScaleZeroButFramesAndRealTimeGoOn) {
    eng::set_time_scale(0.0f);
    waiter.start_routine(waiter.seconds());
    waiter.start_routine(waiter.frames());
    waiter.start_routine(waiter.realtime());
    // The first 0.1 s frame already ends the realtime wait, so "real" falls between frame@1 and
    // frame@2. The 0.5 s game wait gets no time in all 20 frames.
    runner.step(20);
    EXPECT_EQ(joined_events(), "begin frame@1 real frame@2 frame@3");
    eng::set_time_scale(1.0f);
    runner.step(5);
    // 20 frozen frames and then 5 frames of 0.1 s make the 0.5 s wait end in frame 25.
    EXPECT_EQ(events().back(), "game@25");
}

TEST_F(Routines, DisablingTheComponentDoesNotStopThemDeactivatingTheObjectDoes) {
    waiter.start_routine(waiter.frames());
    waiter.set_enabled(false);
    runner.step(1);
    EXPECT_EQ(joined_events(), "frame@1");
    // Two frame waits are still to come here. Deactivating drops the routine for good: activating
    // the object again does not bring it back.
    obj.set_active(false);
    obj.set_active(true);
    runner.step(3);
    EXPECT_EQ(joined_events(), "frame@1");
}

TEST_F(Routines, StopAllAndDestroyEndThem) {
    waiter.start_routine(waiter.frames());
    // The routine is parked at its first wait and has logged nothing yet, so an empty log after
    // two frames shows it never resumed.
    waiter.stop_all_routines();
    runner.step(2);
    EXPECT_EQ(joined_events(), "");
    waiter.start_routine(waiter.frames());
    eng::destroy(obj);
    runner.step(2);
    EXPECT_EQ(joined_events(), "");
}

TEST_F(Routines, WaitUntilAndNestedRoutines) {
    bool flag = false;
    waiter.start_routine(waiter.until(&flag));
    waiter.start_routine(waiter.parent());
    // The child's 0.1 s passes within these steps and the parent follows, while the third routine
    // goes on waiting for its flag.
    runner.step(3);
    EXPECT_EQ(joined_events(), "child parent");
    flag = true;
    runner.step(1);
    EXPECT_EQ(joined_events(), "child parent until");
}

TEST_F(Routines, AMethodReturningARoutineStartsWhenCalledByName) {
    // The message runs the method up to its first wait before returning, as start_routine does, so
    // "begin" is there without a step.
    w.send_message(obj, "seconds");
    EXPECT_EQ(joined_events(), "begin");
    runner.step(5);
    EXPECT_EQ(joined_events(), "begin game@5");
}

TEST_F(Routines, InvokeRunsOnGameTimeEvenWhenDisabledAndCancelStopsIt) {
    waiter.invoke("tick", 0.3);
    waiter.set_enabled(false);
    EXPECT_TRUE(waiter.is_invoking("tick"));
    runner.step(2);
    EXPECT_EQ(joined_events(), "");
    runner.step(1);
    EXPECT_EQ(joined_events(), "tick@3");
    // This second call is cancelled before its 0.1 s is up, so the log must stay as it was.
    waiter.invoke("tick", 0.1);
    waiter.cancel_invoke("tick");
    runner.step(3);
    EXPECT_EQ(joined_events(), "tick@3");
}

TEST_F(Routines, InvokeRepeatingAndTimeScaleZero) {
    waiter.invoke_repeating("tick", 0.1, 0.2);
    runner.step(5);  // due at 0.1, 0.3, 0.5
    EXPECT_EQ(joined_events(), "tick@1 tick@3 tick@5");
    eng::set_time_scale(0.0f);
    runner.step(5);
    // The next call would be due at 0.7 s, but game time stands at 0.5 s, so the count stays at 3.
    EXPECT_EQ(events().size(), 3u);
}

TEST_F(Routines, InvokeDiesWithTheObject) {
    waiter.invoke("tick", 0.1);
    eng::destroy(obj);
    runner.step(3);
    EXPECT_EQ(joined_events(), "");
}

TEST_F(Routines, InvokeOfAMissingMethodLogsAWarning) {
    waiter.invoke("nope", 0.0);
    runner.step(1);
    EXPECT_TRUE(runner.log().contains("has no method nope"));
}
