// Animator state machines on the fixture controller fixtures/animators/rig.json:
// conditions, exit times, triggers, any-state transitions, blending, events,
// layers, IK hook, time scale, disabling, and refused controllers.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/anim/animator.h"
#include "engine/describe.h"
#include "engine/runner.h"
#include "engine/scene_loader.h"

namespace {

// Drives real Animator components through a Runner whose frame is exactly one sixteenth of a
// second, then compares states, normalized times and received calls with values worked out by
// hand. The fixture gives each test a fresh runner with one animator, and make() adds more to the
// same world. A Listener on the same object records events and IK calls, while an Interrupter
// changes the animator from inside an event. Parameters, play and cross_fade are set between
// frames; conditions, blends and events are then worked through as the runner steps.
constexpr float dt = 1.0f / 16.0f;  // exact in binary, so state times land on exact values

// Writes down every animation event and IK call its object receives.
class Listener : public eng::Component {
public:
    static void describe(eng::Describe<Listener>& d) {
        d.method<&Listener::step>("Step");
        d.method<&Listener::bang>("Bang");
        d.method<&Listener::done>("Done");
        d.method<&Listener::on_animator_ik>("OnAnimatorIK");
    }
    // The argument is written into the text, so one list comparison checks both the order of the
    // calls and the values they carried.
    void step(int foot) { calls.push_back("Step " + std::to_string(foot)); }
    void bang(std::string what) { calls.push_back("Bang " + what); }
    void done() { calls.push_back("Done"); }
    void on_animator_ik(int layer) {
        auto* a = get_component<eng::Animator>();
        // Stores the base layer's time as seen from inside the hook, which lets a test tell
        // whether the states had already advanced when it ran.
        ik_calls.emplace_back(layer, a->current_state(0).normalized_time);
        a->set_ik_position(eng::IkGoal::left_hand, {1.0f, 2.0f, 3.0f});
        a->set_ik_position_weight(eng::IkGoal::left_hand, 0.75f);
    }
    std::vector<std::string> calls;
    std::vector<std::pair<int, float>> ik_calls;
};

// Reacts to the Step event by changing the animator that sent it.
class Interrupter : public eng::Component {
public:
    static void describe(eng::Describe<Interrupter>& d) { d.method<&Interrupter::step>("Step"); }
    // Takes no argument, although Listener receives the same event with an int; both forms can be
    // bound to it.
    void step() {
        auto* a = get_component<eng::Animator>();
        if (mode == 0) a->play("Aim");
        if (mode == 1) a->set_controller(eng::ControllerRef());
        if (mode == 2) game_object().set_active(false);
    }
    // Picks the disturbance: 0 plays another state, 1 drops the controller, 2 deactivates the
    // whole object.
    int mode = 0;
};

// Wraps the out-parameter form of parse so that a call can pass an id such as animator:rig as
// plain text.
eng::AssetId id(const char* text) {
    eng::AssetId a;
    eng::AssetId::parse(text, a);
    return a;
}

eng::RunnerOptions options() {
    eng::RunnerOptions o;
    o.asset_dir = MM_TEST_DIR "/fixtures";
    // One step of the runner is then one dt, which the frame counts in every test depend on.
    o.fixed_dt = dt;
    return o;
}

// The test framework builds a new fixture for each test, so the world, the log and its warning
// counts do not carry over. The pointers refer to components that live in the runner's world.
struct AnimatorTest : ::testing::Test {
    eng::Runner runner{options()};
    eng::Animator* anim = nullptr;
    Listener* listener = nullptr;

    void SetUp() override { anim = &make("soldier"); }

    // Each call points listener at the newest object but leaves anim alone, so after a second
    // make() the helpers state() and time() still speak of the soldier while listener belongs to
    // the newcomer.
    eng::Animator& make(const char* name, const char* controller = "animator:rig") {
        eng::GameObject& o = runner.world().create_object(name);
        listener = &o.add_component<Listener>();
        eng::Animator& a = o.add_component<eng::Animator>();
        a.set_controller(id(controller));
        return a;
    }
    // Turns seconds into whole frames, to the nearest one: 0.6875 s is 11 frames. Use multiples of
    // 0.0625 when an exact time is expected.
    void run(double seconds) { runner.step(static_cast<int>(std::lround(seconds / dt))); }
    // Reports the state being left while a blend runs; the target is available only from
    // next_state().
    std::string state(int layer = 0) { return anim->current_state(layer).name.str(); }
    float time(int layer = 0) { return anim->current_state(layer).normalized_time; }
};

// ---------------------------------------------------------------- conditions and transitions

TEST_F(AnimatorTest, EachConditionModeTakesItsTransitionOnlyWhenItHolds) {
    // Each case gets its own animator, so a parameter set for one case cannot carry into the next.
    struct Case {
        const char* what;
        std::function<void(eng::Animator&)> set;
        const char* heading_to;
    };
    const Case cases[] = {
        {"if on a trigger", [](eng::Animator& a) { a.set_trigger("Fire"); }, "Shoot"},
        {"ifnot on a bool", [](eng::Animator& a) { a.set_bool("Grounded", false); }, "Fall"},
        {"greater on a float", [](eng::Animator& a) { a.set_float("Speed", 0.6f); }, "Run"},
        {"greater is strict", [](eng::Animator& a) { a.set_float("Speed", 0.5f); }, "Idle"},
        {"less on a float", [](eng::Animator& a) { a.set_float("Speed", -0.6f); }, "Back"},
        {"equals on an int", [](eng::Animator& a) { a.set_integer("Weapon", 2); }, "Aim"},
        {"notequal on an int", [](eng::Animator& a) { a.set_integer("Weapon", 1); }, "Holster"},
        {"a bool left true", [](eng::Animator& a) { a.set_bool("Grounded", true); }, "Idle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Animator& a = make(c.what);
        c.set(a);
        runner.step(1);
        // A transition with a duration is still blending after one frame, while an instant one has
        // already finished, so the state being headed for is read from either place.
        eng::AnimatorStateInfo where = a.is_in_transition() ? a.next_state() : a.current_state();
        EXPECT_EQ(where.name.str(), c.heading_to);
    }
}

TEST_F(AnimatorTest, ExitTimeOnAOneShotStartsABlendAndTheNextStateTakesOverAfterItsDuration) {
    anim->play("Reload");
    run(0.6875);
    EXPECT_EQ(state(), "Reload");
    EXPECT_FALSE(anim->is_in_transition());

    runner.step(1);  // reaches the exit time 0.75
    ASSERT_TRUE(anim->is_in_transition());
    EXPECT_EQ(anim->next_state().name.str(), "Idle");
    // The frame that starts the blend does not advance the new state; it begins at 0 and moves
    // from the next frame on.
    EXPECT_FLOAT_EQ(anim->next_state().normalized_time, 0.0f);

    run(0.125);  // half of the 0.25 s blend: both states advance
    // Two of the blend's four frames have passed, so progress is 0.5. The old state has gone from
    // 0.75 to 0.875 meanwhile.
    EXPECT_FLOAT_EQ(anim->transition_progress(), 0.5f);
    EXPECT_EQ(state(), "Reload");
    EXPECT_FLOAT_EQ(time(), 0.875f);
    EXPECT_FLOAT_EQ(anim->next_state().normalized_time, 0.125f);

    run(0.125);
    EXPECT_FALSE(anim->is_in_transition());
    EXPECT_EQ(state(), "Idle");
    // Idle keeps the time it gained during the blend, four frames of 0.0625, instead of starting
    // again from 0.
    EXPECT_FLOAT_EQ(time(), 0.25f);
    EXPECT_TRUE(anim->next_state().name.empty());
}

TEST_F(AnimatorTest, ExitTimeBelowOneOnALoopIsMetOnlyAtItsCrossingInEachPass) {
    anim->set_float("Speed", 0.3f);
    anim->play("Walk");
    run(0.75);  // crossed 0.5 while the condition did not hold
    EXPECT_EQ(state(), "Walk");

    // The condition holds from here on, but the time is already 0.75, so the crossing at 0.5 has
    // been missed for this pass.
    anim->set_float("Speed", 0.0f);
    run(0.6875);  // normalized 1.4375: the next crossing is 1.5
    EXPECT_EQ(state(), "Walk");
    // One frame takes the time from 1.4375 to 1.5. The switch has no blend, so the new state is
    // current straight away.
    run(0.0625);
    EXPECT_EQ(state(), "Idle");
}

TEST_F(AnimatorTest, TriggersAreConsumedByTheTransitionThatTakesThem) {
    anim->set_trigger("Fire");
    run(1.5);  // blend in 0.25 s, Shoot to its end at 1, back to Idle
    EXPECT_EQ(state(), "Idle");
    EXPECT_FALSE(anim->is_in_transition());
    // Each event appears once. Had the trigger stayed set, Idle would have headed for Shoot again.
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"Bang rifle", "Done"}));

    anim->set_trigger("Fire");
    // Clearing the trigger before a frame runs leaves the transition nothing to act on.
    anim->reset_trigger("Fire");
    runner.step(1);
    EXPECT_FALSE(anim->is_in_transition());
}

TEST_F(AnimatorTest, ATriggerNoTransitionCanTakeStaysSetUntilOneCan) {
    anim->play("Aim");
    anim->set_trigger("Fire");
    // Eight frames pass in a state with no way out on this trigger, and that alone does not use it
    // up.
    run(0.5);
    EXPECT_EQ(state(), "Aim");
    anim->play("Idle");
    runner.step(1);
    ASSERT_TRUE(anim->is_in_transition());
    EXPECT_EQ(anim->next_state().name.str(), "Shoot");
}

TEST_F(AnimatorTest, AnyStateTransitionsLeaveEveryStateAndRespectCanTransitionToSelf) {
    anim->play("Run");
    anim->set_bool("Dead", true);
    runner.step(1);
    // The switch is instant, so one frame is enough and Die starts at 0.
    EXPECT_EQ(state(), "Die");

    // The condition keeps holding, but Die may not restart itself: it runs past its end.
    run(1.0);
    EXPECT_EQ(state(), "Die");
    // Sixteen frames are 1 s, two lengths of this 0.5 s state. A restart on the way would have
    // left a smaller number.
    EXPECT_FLOAT_EQ(time(), 2.0f);
}

TEST_F(AnimatorTest, AnAnyStateTransitionAllowedToItselfRestartsItsState) {
    anim->set_trigger("Hit");
    runner.step(1);
    EXPECT_EQ(state(), "Flinch");
    run(0.5);
    EXPECT_FLOAT_EQ(time(), 0.5f);

    anim->set_trigger("Hit");
    runner.step(1);
    EXPECT_EQ(state(), "Flinch");
    // Without a restart the time would have moved on from 0.5 to 0.5625.
    EXPECT_FLOAT_EQ(time(), 0.0f);
}

// ---------------------------------------------------------------- state queries

TEST_F(AnimatorTest, NormalizedTimeGrowsPastOneOnAFinishedOneShotAndCountsPassesOnALoop) {
    anim->play("Die");  // 0.5 s, one-shot
    run(0.5);
    EXPECT_FLOAT_EQ(time(), 1.0f);
    run(1.0);
    // 1.5 s in all over a length of 0.5 s gives 3: normalized time is neither capped at the end
    // nor wrapped.
    EXPECT_FLOAT_EQ(time(), 3.0f);
    EXPECT_FALSE(anim->current_state().loop);

    anim->play("Fall");  // 1 s, loop
    run(2.5);
    // The whole part counts finished passes and the fraction is the place in the current one: two
    // passes and a half.
    EXPECT_FLOAT_EQ(time(), 2.5f);
    EXPECT_TRUE(anim->current_state().loop);
    EXPECT_FLOAT_EQ(anim->current_state().length, 1.0f);
}

TEST_F(AnimatorTest, TagsAndNamesAnswerForTheCurrentState) {
    anim->play("Aim");
    // No frame has run since play(); the jump shows in queries at once.
    eng::AnimatorStateInfo s = anim->current_state();
    EXPECT_TRUE(s.is_name("Aim"));
    EXPECT_TRUE(s.is_tag("attack"));
    EXPECT_FALSE(s.is_tag("move"));

    anim->play("Holster");  // no tag
    // Having no tag must not count as a match for an empty one.
    EXPECT_FALSE(anim->current_state().is_tag(eng::Name()));
    EXPECT_FALSE(anim->current_state().is_tag("attack"));
}

// ---------------------------------------------------------------- events

TEST_F(AnimatorTest, EventsFireOncePerPassAcrossLoopWrapsAndEvenSeveralPassesInOneFrame) {
    anim->play("Run");  // 0.5 s loop, Step 0 at its start, Step 1 halfway
    run(1.0);           // normalized 0 -> 2
    // The times 0, 0.5, 1 and 1.5 fall in this stretch. The Step 0 due at exactly 2 is left for
    // the next frame, because a frame covers its start but not its end.
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"Step 0", "Step 1", "Step 0", "Step 1"}));

    listener->calls.clear();
    anim->speed = 20.0f;  // one frame: normalized 2 -> 4.5
    runner.step(1);
    // The frame adds 0.0625 * 20 / 0.5 = 2.5 passes. Events at 2, 2.5, 3, 3.5 and 4 fire, and the
    // one at 4.5 waits.
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"Step 0", "Step 1", "Step 0", "Step 1", "Step 0"}));
}

TEST_F(AnimatorTest, AnEventAtTheEndOfALoopFiresOncePerPassWhenFramesEndExactlyOnTheWrap) {
    anim->play("Fall");  // 1 s loop, Step 9 at its end; frames end on 1, 2, 3 exactly
    run(3.0);
    // The events at 1 and 2 have fired. The one at 3 lies exactly on the last frame's end and
    // comes with the next step, so none is lost or doubled.
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"Step 9", "Step 9"}));
    runner.step(1);
    EXPECT_EQ(listener->calls.size(), 3u);
}

TEST_F(AnimatorTest, AHandlerThatChangesTheAnimatorStopsTheRestOfThatFramesEvents) {
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        eng::Animator& a = make("interrupted");
        a.game_object().add_component<Interrupter>().mode = mode;
        // Starting from 0, the frame would reach 2.5, with events due at 0, 0.5, 1, 1.5 and 2. The
        // handler acts on the first, and the other four must not arrive.
        a.play("Run");
        a.speed = 20.0f;  // five events due this frame
        runner.step(1);
        EXPECT_EQ(listener->calls, (std::vector<std::string>{"Step 0"}));
        if (mode == 0) {
            EXPECT_EQ(a.current_state().name.str(), "Aim");
        } else if (mode == 1) {
            EXPECT_FALSE(a.has_controller());
        }
    }
}

TEST_F(AnimatorTest, EventsReachOnlyTheAnimatorsOwnObject) {
    eng::GameObject& bystander = runner.world().create_object("bystander");
    Listener& other = bystander.add_component<Listener>();
    anim->play("Run");
    run(0.5);
    // Half a second is one pass of Run, hence one Step 0 and one Step 1.
    EXPECT_EQ(listener->calls.size(), 2u);
    EXPECT_TRUE(other.calls.empty());
}

// ---------------------------------------------------------------- play and cross-fade

TEST_F(AnimatorTest, PlayJumpsToAStateKeepingItsTimeOnlyWhenAskedToReplayTheCurrentOne) {
    anim->play("Aim");
    run(0.25);
    anim->play("Aim");
    // Replaying the current state without a time changes nothing; only the explicit time in the
    // next call moves it.
    EXPECT_FLOAT_EQ(time(), 0.25f);
    anim->play("Aim", 0, 0.5f);
    EXPECT_FLOAT_EQ(time(), 0.5f);

    anim->play("Wave");  // found on the upper layer
    EXPECT_EQ(state(1), "Wave");
    EXPECT_EQ(state(0), "Aim");

    // An unknown name is logged and the current state stays as it was.
    anim->play("Nowhere");
    EXPECT_EQ(state(), "Aim");
    EXPECT_TRUE(runner.log().contains("no state \"Nowhere\""));
}

TEST_F(AnimatorTest, CrossFadeBlendsForItsDurationAndPlayCutsABlendShort) {
    anim->play("Aim");
    anim->cross_fade("Fall", 0.25f);
    // The blend is under way as soon as cross_fade returns, before any frame has run.
    ASSERT_TRUE(anim->is_in_transition());
    run(0.125);
    EXPECT_EQ(state(), "Aim");
    EXPECT_FLOAT_EQ(anim->transition_progress(), 0.5f);
    run(0.125);
    EXPECT_FALSE(anim->is_in_transition());
    EXPECT_EQ(state(), "Fall");
    EXPECT_FLOAT_EQ(time(), 0.25f);

    anim->cross_fade("Back", 0.5f);
    runner.step(1);
    // One frame into a 0.5 s blend, play() drops both of its states and goes straight to the new
    // one.
    anim->play("Holster");
    EXPECT_FALSE(anim->is_in_transition());
    EXPECT_EQ(state(), "Holster");
}

// ---------------------------------------------------------------- layers, parameters, IK

TEST_F(AnimatorTest, LayerWeightsStartFromTheDataAndStayWithinZeroAndOne) {
    EXPECT_EQ(anim->layer_count(), 2);
    EXPECT_EQ(anim->layer_index("Upper"), 1);
    EXPECT_FLOAT_EQ(anim->get_layer_weight(0), 1.0f);
    EXPECT_FLOAT_EQ(anim->get_layer_weight(1), 0.5f);
    anim->set_layer_weight(1, 0.25f);
    EXPECT_FLOAT_EQ(anim->get_layer_weight(1), 0.25f);
    // Values outside the range are clamped, not refused: 3 becomes 1, and -2 becomes 0 below.
    anim->set_layer_weight(1, 3.0f);
    EXPECT_FLOAT_EQ(anim->get_layer_weight(1), 1.0f);
    anim->set_layer_weight(1, -2.0f);
    EXPECT_FLOAT_EQ(anim->get_layer_weight(1), 0.0f);

    // A layer that does not exist reads as weight 0. This read and the write after it leave one
    // warning between them.
    EXPECT_FLOAT_EQ(anim->get_layer_weight(7), 0.0f);
    anim->set_layer_weight(7, 1.0f);
    EXPECT_EQ(runner.log().count_containing("no layer 7"), 1);
}

TEST_F(AnimatorTest, ParametersStartAtTheirDefaultsAndMisuseWarnsOncePerMistake) {
    EXPECT_TRUE(anim->get_bool("Grounded"));
    EXPECT_EQ(anim->get_integer("Weapon"), 0);
    anim->set_integer("Weapon", 3);
    EXPECT_EQ(anim->get_integer("Weapon"), 3);

    anim->set_float("Sped", 1.0f);
    // The second misspelt call adds no new line, so a mistake made every frame cannot flood the
    // log.
    anim->set_float("Sped", 2.0f);
    EXPECT_EQ(runner.log().count_containing("no parameter \"Sped\""), 1);
    anim->set_bool("Speed", true);
    EXPECT_TRUE(runner.log().contains("set_bool on parameter \"Speed\", which is a float"));
    // The call of the wrong kind is dropped, and the float keeps its default.
    EXPECT_FLOAT_EQ(anim->get_float("Speed"), 0.0f);
}

TEST_F(AnimatorTest, OnAnimatorIKRunsForIkLayersAfterTheStatesAdvancedAndItsGoalsAreKept) {
    runner.step(2);
    // Two frames and one layer with the hook turned on make two calls.
    ASSERT_EQ(listener->ik_calls.size(), 2u);
    EXPECT_EQ(listener->ik_calls[0].first, 1);  // only the upper layer has ik on
    // After two frames the time is 0.125. A hook that ran before the states advanced would have
    // seen 0.0625.
    EXPECT_FLOAT_EQ(listener->ik_calls[1].second, 0.125f);  // this frame's time, not the last one's
    const eng::IkTarget& hand = anim->ik_target(eng::IkGoal::left_hand);
    EXPECT_EQ(hand.position, eng::Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_FLOAT_EQ(hand.position_weight, 0.75f);
    EXPECT_FLOAT_EQ(anim->ik_target(eng::IkGoal::right_foot).position_weight, 0.0f);

    anim->set_look_at_position({0.0f, 1.7f, 5.0f});
    anim->set_look_at_weight(4.0f);
    EXPECT_FLOAT_EQ(anim->look_at_weight(), 1.0f);
}

// ---------------------------------------------------------------- time, enabling

TEST_F(AnimatorTest, TimeScaleZeroFreezesStatesEventsTransitionsAndTheIkHook) {
    anim->play("Run");
    runner.step(2);
    // Taken before the freeze, so that the checks below compare against what had already happened.
    const std::size_t calls = listener->calls.size(), ik_calls = listener->ik_calls.size();
    eng::set_time_scale(0.0f);
    // Set while time stands still: the transition waits through the frozen frames and is taken on
    // the first one that moves.
    anim->set_bool("Dead", true);
    runner.step(10);
    EXPECT_EQ(state(), "Run");
    // Two frames are 0.125 s, a quarter of the 0.5 s state, and ten frozen frames add nothing.
    EXPECT_FLOAT_EQ(time(), 0.25f);
    EXPECT_EQ(listener->calls.size(), calls);
    EXPECT_EQ(listener->ik_calls.size(), ik_calls);

    eng::set_time_scale(1.0f);
    runner.step(1);
    EXPECT_EQ(state(), "Die");
}

TEST_F(AnimatorTest, AnAnimatorOnUnscaledTimeKeepsMovingWhileTheGameIsPaused) {
    eng::Animator& menu = make("menu");
    menu.unscaled_time = true;
    eng::set_time_scale(0.0f);
    run(0.25);
    EXPECT_FLOAT_EQ(menu.current_state().normalized_time, 0.25f);
    // The soldier shares the world but uses scaled time, so only the menu moved.
    EXPECT_FLOAT_EQ(time(), 0.0f);
}

TEST_F(AnimatorTest, SpeedMultipliesStateSpeedAndZeroHoldsStill) {
    anim->speed = 2.0f;
    run(0.25);
    // 0.25 s at double speed gives 0.5 for a state 1 s long.
    EXPECT_FLOAT_EQ(time(), 0.5f);
    anim->speed = 0.0f;
    run(0.25);
    EXPECT_FLOAT_EQ(time(), 0.5f);
}

TEST_F(AnimatorTest, ADisabledAnimatorStandsStillAndStartsOverWhenEnabledAgain) {
    anim->play("Aim");
    anim->set_integer("Weapon", 2);
    run(0.25);
    anim->set_enabled(false);
    run(0.5);
    EXPECT_FLOAT_EQ(time(), 0.25f);
    anim->set_enabled(true);
    // Enabling alone resets the animator to its starting state and its parameters to their
    // defaults; no frame runs in between.
    EXPECT_EQ(state(), "Idle");
    EXPECT_EQ(anim->get_integer("Weapon"), 0);

    // With this flag set, turning the animator off and on leaves the state that was playing in
    // place.
    anim->keep_state_on_disable = true;
    anim->play("Aim");
    anim->set_enabled(false);
    anim->set_enabled(true);
    EXPECT_EQ(state(), "Aim");
}

// ---------------------------------------------------------------- data

TEST_F(AnimatorTest, AnimatorsOfOneWorldShareOneParsedController) {
    eng::Animator& second = make("second");
    // Compares addresses, so it proves sharing and not merely equal content. The null check after
    // it rules out two empty answers matching.
    EXPECT_EQ(second.controller_data(), anim->controller_data());
    ASSERT_NE(anim->controller_data(), nullptr);
}

TEST_F(AnimatorTest, AMalformedControllerIsRefusedWithOneLineNamingFilePathAndExpectation) {
    eng::Animator& a = make("broken", "animator:broken");
    eng::Animator& b = make("broken too", "animator:broken");
    EXPECT_TRUE(runner.log().contains("broken.json: /layers/0/states/2/speed: expected a number"));
    // Two animators ask for the same broken file, yet the refusal is logged once.
    EXPECT_EQ(runner.log().count(eng::LogLevel::error), 1);

    // Inert: queries give empty answers and nothing more is logged.
    a.set_float("Speed", 1.0f);
    a.play("Idle");
    runner.step(3);
    EXPECT_FALSE(a.has_controller());
    EXPECT_TRUE(b.current_state().name.empty());
    EXPECT_EQ(a.layer_count(), 0);
    EXPECT_EQ(runner.log().count(eng::LogLevel::error), 1);
    // An animator without a controller stays quiet even about calls that name parameters and
    // states.
    EXPECT_EQ(runner.log().count(eng::LogLevel::warning), 0);
}

TEST_F(AnimatorTest, AMissingFileOrAnIdOfAnotherKindLeavesTheAnimatorInertWithOneError) {
    eng::Animator& missing = make("missing", "animator:nothing_here");
    EXPECT_TRUE(runner.log().contains("animator controller nothing_here: cannot read"));
    // The text is a well-formed id, but of another kind, so it is refused for its kind and not for
    // a missing file.
    eng::Animator& wrong = make("wrong", "clip:rig");
    EXPECT_TRUE(runner.log().contains("\"clip:rig\" is not an animator controller id"));
    runner.step(1);
    EXPECT_FALSE(missing.has_controller());
    EXPECT_FALSE(wrong.has_controller());
    // One error each, and stepping the world does not repeat them.
    EXPECT_EQ(runner.log().count(eng::LogLevel::error), 2);
}

TEST_F(AnimatorTest, APrefabsAnimatorBindsItsControllerWhenItWakes) {
    eng::PrefabRef p = eng::parse_prefab(runner.world(), R"({"name": "Guard", "components": [
        {"type": "Animator", "fields": {"controller": "animator:rig", "speed": 2, "apply_root_motion": true}}]})",
                                         "test", "guard");
    ASSERT_TRUE(p);
    eng::GameObject* guard = runner.world().instantiate(p);
    ASSERT_NE(guard, nullptr);
    auto* a = guard->get_component<eng::Animator>();
    EXPECT_TRUE(a->apply_root_motion);
    run(0.25);
    EXPECT_EQ(a->current_state().name.str(), "Idle");
    // The controller came from the field alone, without a set_controller call. The speed field
    // counts as well: 0.25 s at 2 gives 0.5.
    EXPECT_FLOAT_EQ(a->current_state().normalized_time, 0.5f);
}

}  // namespace
