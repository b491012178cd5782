// Input: touch phases across frames, the queue rule, deltas, keys, buttons,
// the mouse axes, mouse-as-finger and the scripted helpers.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/describe.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/runner.h"

using eng::Key;
using eng::PointerButton;
using eng::TouchPhase;
using eng::Vec2;

namespace {

// Has no default case, so a compiler can warn when a new phase is added but not named here. The
// "?" covers values outside the enum.
const char* phase_name(TouchPhase p) {
    switch (p) {
        case TouchPhase::began: return "began";
        case TouchPhase::moved: return "moved";
        case TouchPhase::stationary: return "stationary";
        case TouchPhase::ended: return "ended";
        case TouchPhase::cancelled: return "cancelled";
    }
    return "?";
}

// Writes what update sees of the touches, one entry per frame: "0:began 1:moved", "-" when none.
class TouchLog : public eng::Component {
public:
    // Runs as an ordinary component update, so it records what game code would see in that frame,
    // not what is still queued.
    void update() override {
        std::string line;
        for (const eng::Touch& t : eng::input().touches())
            line += (line.empty() ? "" : " ") + std::to_string(t.finger_id) + ":" + phase_name(t.phase);
        frames.push_back(line.empty() ? "-" : line);
    }
    std::vector<std::string> frames;
};

// Tests queue events through in and then step the runner, which applies them; the getters report
// the frame just stepped. in refers into the runner's world, so runner must be declared before it.
struct InputTest : ::testing::Test {
    eng::Runner runner;
    eng::Input& in = eng::input(runner.world());

    // The single touch of the frame; fails the test when there is not exactly one.
    const eng::Touch& only_touch() {
        // EXPECT rather than ASSERT, because the ASSERT macros only work in functions returning
        // void. On a wrong count the static empty touch gives the caller a valid reference, so the
        // test goes on and reports its other checks.
        EXPECT_EQ(in.touch_count(), 1);
        static const eng::Touch none{};
        return in.touch_count() == 1 ? in.touch(0) : none;
    }
    // Uses the same format as TouchLog, but can be called between steps or from a system's hook.
    std::string phases() {
        std::string s;
        for (const eng::Touch& t : in.touches()) s += (s.empty() ? "" : " ") + std::to_string(t.finger_id) + ":" + phase_name(t.phase);
        return s.empty() ? "-" : s;
    }
};

}  // namespace
MM_COMPONENT(TouchLog)

TEST_F(InputTest, AFingerGoesThroughItsPhasesFrameByFrame) {
    in.press_finger(3, {100, 200});
    runner.step();
    EXPECT_EQ(only_touch().phase, TouchPhase::began);
    EXPECT_EQ(only_touch().delta, Vec2(0, 0));
    EXPECT_EQ(only_touch().position, Vec2(100, 200));

    // No event is queued for this frame, yet the finger stays down and is still reported, as
    // stationary.
    runner.step();
    EXPECT_EQ(only_touch().phase, TouchPhase::stationary);

    in.move_finger(3, {110, 195});
    runner.step();
    EXPECT_EQ(only_touch().phase, TouchPhase::moved);
    // Delta is measured from the previous frame's place: (110,195) minus (100,200) is (10,-5).
    EXPECT_EQ(only_touch().delta, Vec2(10, -5));

    runner.step();
    EXPECT_EQ(only_touch().phase, TouchPhase::stationary);
    EXPECT_EQ(only_touch().delta, Vec2(0, 0));

    // The release carries a position of its own, so the last frame can still have movement: 120 -
    // 110 gives a delta of (10,0). The start position stays that of the press.
    in.release_finger(3, {120, 195});
    runner.step();
    EXPECT_EQ(only_touch().phase, TouchPhase::ended);
    EXPECT_EQ(only_touch().delta, Vec2(10, 0));
    EXPECT_EQ(only_touch().start_position, Vec2(100, 200));

    // An ended touch is reported for exactly one frame and is then gone from the list.
    runner.step();
    EXPECT_EQ(in.touch_count(), 0);
}

TEST_F(InputTest, APressAndReleaseBetweenTwoFramesBeginsInOneAndEndsInTheNext) {
    // A press takes the frame for its finger, so that began is never skipped however fast the tap
    // was. The move and the release stay queued behind it.
    in.press_finger(0, {50, 50});
    in.move_finger(0, {70, 50});
    in.release_finger(0, {80, 60});
    runner.step();
    EXPECT_EQ(only_touch().phase, TouchPhase::began);
    EXPECT_EQ(only_touch().position, Vec2(50, 50));  // the later events wait

    runner.step();
    // The move and the release are applied together here and ended wins over moved. The delta
    // covers both, from (50,50) to (80,60).
    EXPECT_EQ(only_touch().phase, TouchPhase::ended);
    EXPECT_EQ(only_touch().position, Vec2(80, 60));
    EXPECT_EQ(only_touch().delta, Vec2(30, 10));

    runner.step();
    EXPECT_EQ(in.touch_count(), 0);
    EXPECT_FALSE(in.has_queued_events());
}

TEST_F(InputTest, TwoTapsOfOneFingerBetweenFramesTakeFourFrames) {
    for (int i = 0; i < 2; ++i) {
        in.press_finger(0, {10, 10});
        in.release_finger(0, {10, 10});
    }
    std::vector<std::string> seen;
    // Each press and each release needs a frame of its own, which makes four; the fifth step shows
    // that nothing is left over.
    for (int i = 0; i < 5; ++i) {
        runner.step();
        seen.push_back(phases());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"0:began", "0:ended", "0:began", "0:ended", "-"}));
}

TEST_F(InputTest, FingersAreSeparateChannels) {
    in.press_finger(1, {10, 10});
    // Finger 1's release has to wait for the next frame, but it does not hold back finger 2's
    // press queued after it.
    in.release_finger(1, {10, 10});
    in.press_finger(2, {300, 10});
    in.move_finger(2, {310, 10});  // waits behind finger 2's own press only
    runner.step();
    EXPECT_EQ(phases(), "1:began 2:began");
    runner.step();
    EXPECT_EQ(phases(), "1:ended 2:moved");
    EXPECT_EQ(in.find_touch(2)->delta, Vec2(10, 0));
    runner.step();
    // Finger 1 had its ended frame and has left the list; finger 2 had no new event.
    EXPECT_EQ(phases(), "2:stationary");
}

TEST_F(InputTest, MovesWithinAFrameAddUpAndAMoveBackIsStationary) {
    in.press_finger(0, {0, 0});
    runner.step();
    in.move_finger(0, {5, 0});
    // Both moves land in one frame, and the delta runs from the last frame's (0,0) to the final
    // (5,7).
    in.move_finger(0, {5, 7});
    runner.step();
    EXPECT_EQ(only_touch().delta, Vec2(5, 7));
    // The finger goes to (9,9) and back to (5,7), where it was last frame. The phase follows the
    // net movement, not the number of events, so this is stationary.
    in.move_finger(0, {9, 9});
    in.move_finger(0, {5, 7});
    runner.step();
    EXPECT_EQ(only_touch().phase, TouchPhase::stationary);
}

TEST_F(InputTest, CancelledTouchesAndStrayEventsAreHandled) {
    in.move_finger(9, {1, 1});     // never pressed: ignored
    in.release_finger(9, {1, 1});
    in.press_finger(4, {20, 20});
    runner.step();
    EXPECT_EQ(phases(), "4:began");
    // A cancel brings no position, so the touch keeps its last one, (20,20).
    in.cancel_finger(4);
    runner.step();
    EXPECT_EQ(only_touch().phase, TouchPhase::cancelled);
    EXPECT_EQ(only_touch().position, Vec2(20, 20));
    runner.step();
    EXPECT_EQ(in.touch_count(), 0);
}

TEST_F(InputTest, ClearForgetsHeldAndQueuedInputWithoutEndedPhases) {
    in.press_finger(0, {1, 1});
    in.press_key(Key::w);
    runner.step();
    // The release is still queued when clear() runs. Both the queue and the held state are
    // dropped, so the next frame shows neither an ended touch nor a key_up.
    in.release_finger(0, {1, 1});
    in.clear();
    runner.step();
    EXPECT_EQ(in.touch_count(), 0);
    EXPECT_FALSE(in.key_held(Key::w));
    EXPECT_FALSE(in.key_up(Key::w));
}

TEST_F(InputTest, AQuickSecondTapNearTheFirstCountsTwo) {
    eng::InputScript script(runner);
    script.tap(100, 100);
    // The script steps the runner itself, which is why the touch can be read straight after the
    // call. This press is 10 across and 5 down from the first tap, near enough to count as the
    // second.
    script.press({110, 105});
    EXPECT_EQ(only_touch().tap_count, 2);
    script.release();
    runner.step_seconds(1.0);
    script.press({110, 105});
    EXPECT_EQ(only_touch().tap_count, 1);  // too late
    script.release();
    // This press comes soon after the last one but 290 units away on x, so distance alone restarts
    // the count.
    script.press({400, 400});
    EXPECT_EQ(only_touch().tap_count, 1);  // too far
}

TEST_F(InputTest, KeysAreDownHeldAndUpInTheirFrames) {
    in.press_key(Key::space);
    runner.step();
    // key_down holds only in the frame of the press, while key_held is true from that same frame
    // until the release.
    EXPECT_TRUE(in.key_down(Key::space));
    EXPECT_TRUE(in.key_held(Key::space));
    EXPECT_TRUE(in.any_key_down());
    runner.step();
    EXPECT_FALSE(in.key_down(Key::space));
    EXPECT_TRUE(in.key_held(Key::space));
    in.press_key(Key::space);  // a repeat while held is no new press
    runner.step();
    EXPECT_FALSE(in.key_down(Key::space));
    in.release_key(Key::space);
    runner.step();
    EXPECT_TRUE(in.key_up(Key::space));
    EXPECT_FALSE(in.key_held(Key::space));
    runner.step();
    EXPECT_FALSE(in.key_up(Key::space));
}

TEST_F(InputTest, AKeyPressedAndReleasedBetweenFramesIsDownThenUp) {
    in.press_key(Key::escape);
    // The release waits behind its own key's press, so a quick stroke still gives one frame of
    // key_down. Without that wait the game could miss the key altogether.
    in.release_key(Key::escape);
    in.press_key(Key::a);  // other keys are not held back
    runner.step();
    EXPECT_TRUE(in.key_down(Key::escape));
    EXPECT_FALSE(in.key_up(Key::escape));
    EXPECT_TRUE(in.key_down(Key::a));
    runner.step();
    EXPECT_TRUE(in.key_up(Key::escape));
    // In the frame of the release the key already counts as no longer held.
    EXPECT_FALSE(in.key_held(Key::escape));
    EXPECT_TRUE(in.key_held(Key::a));
}

TEST_F(InputTest, ButtonsAndThePointer) {
    in.move_pointer({200, 100});
    in.press_button(PointerButton::left);
    // This move waits behind the press queued before it. Otherwise the pointer would already be at
    // (230,80) in the frame where the button goes down, and a click would hit the wrong spot.
    in.move_pointer({230, 80});
    in.release_button(PointerButton::left);
    runner.step();
    EXPECT_TRUE(in.button_down(PointerButton::left));
    EXPECT_FALSE(in.button_down(PointerButton::right));
    EXPECT_EQ(in.pointer_position(), Vec2(200, 100));
    EXPECT_EQ(in.button_press_position(PointerButton::left), Vec2(200, 100));
    runner.step();
    EXPECT_TRUE(in.button_up(PointerButton::left));
    EXPECT_FALSE(in.button_held(PointerButton::left));
    EXPECT_EQ(in.pointer_position(), Vec2(230, 80));
    // The delta is (230,80) minus (200,100).
    EXPECT_EQ(in.pointer_delta(), Vec2(30, -20));
}

// The wheel is a channel of its own: a frame adds up its notches, a button press
// queued before them does not hold them back, and they are gone the frame after.
TEST_F(InputTest, WheelNotchesAddUpInTheirFrameAndNeverWait) {
    in.press_button(PointerButton::right);
    in.release_button(PointerButton::right);
    in.turn_wheel(1.0f);
    in.turn_wheel(2.0f);
    // A NaN added to the sum would make the whole frame's wheel value NaN; the result of 3 shows
    // that it is dropped.
    in.turn_wheel(std::numeric_limits<float>::quiet_NaN());
    runner.step();
    EXPECT_TRUE(in.button_down(PointerButton::right));
    EXPECT_FLOAT_EQ(in.wheel(), 3.0f);
    runner.step();
    EXPECT_TRUE(in.button_up(PointerButton::right));
    EXPECT_FLOAT_EQ(in.wheel(), 0.0f);
    in.turn_wheel(-1.0f);
    // clear() also drops the notch that is still queued, so the next frame reads 0 and not -1.
    in.clear();
    runner.step();
    EXPECT_FLOAT_EQ(in.wheel(), 0.0f);
}

// The look stick holds its last place from frame to frame (no queue waits on it), is
// kept inside -1..1, and is centred again by clear().
TEST_F(InputTest, TheStickHoldsItsPlaceIsClampedAndIsCentredByClear) {
    in.press_key(Key::pad_a);
    in.release_key(Key::pad_a);
    in.move_stick({0.25f, -0.5f});
    // The later move replaces the earlier one: 2 is clamped to 1, and the NaN becomes 0 rather
    // than leaving the old -0.5 in place.
    in.move_stick({2.0f, std::numeric_limits<float>::quiet_NaN()});
    runner.step();
    EXPECT_TRUE(in.key_down(Key::pad_a));
    EXPECT_EQ(in.stick(), eng::Vec2(1.0f, 0.0f));
    runner.step();
    EXPECT_TRUE(in.key_up(Key::pad_a));
    EXPECT_EQ(in.stick(), eng::Vec2(1.0f, 0.0f));
    in.clear();
    runner.step();
    EXPECT_EQ(in.stick(), eng::Vec2(0.0f));
}

TEST_F(InputTest, MouseAxesArePointerDeltaTimesATenth) {
    // Sets a known starting place, so that the next frame's delta does not depend on where the
    // pointer was at first.
    in.move_pointer({100, 100});
    runner.step();
    in.move_pointer({130, 80});
    in.move_pointer({150, 90});
    runner.step();
    // The two moves add up to (50,-10), and a tenth of that is 5 and -1.
    EXPECT_FLOAT_EQ(in.axis("Mouse X"), 5.0f);
    EXPECT_FLOAT_EQ(in.axis("Mouse Y"), -1.0f);
    runner.step();
    EXPECT_FLOAT_EQ(in.axis("Mouse X"), 0.0f);
}

TEST_F(InputTest, KeyAxesAndUnknownAxes) {
    struct Case {
        std::vector<Key> held;
        float horizontal, vertical;
    };
    // Letters and arrows feed the same axes, and opposite keys held together cancel to 0.
    const Case cases[] = {
        {{}, 0, 0},
        {{Key::d}, 1, 0},
        {{Key::left}, -1, 0},
        {{Key::a, Key::d}, 0, 0},
        {{Key::w, Key::right}, 1, 1},
        {{Key::down}, 0, -1},
    };
    for (const Case& c : cases) {
        for (Key k : c.held) in.press_key(k);
        runner.step();
        EXPECT_EQ(in.axis("Horizontal"), c.horizontal);
        EXPECT_EQ(in.axis("Vertical"), c.vertical);
        // Lets go of the keys and steps once, so that no key is still held when the next case
        // starts.
        for (Key k : c.held) in.release_key(k);
        runner.step();
    }
    EXPECT_EQ(in.axis("Mouse Z"), 0.0f);
    // Asked a second time on purpose: an unknown axis reads 0 each time but is logged only once.
    EXPECT_EQ(in.axis("Mouse Z"), 0.0f);
    EXPECT_EQ(runner.log().count_containing("unknown axis 'Mouse Z'"), 1);
}

TEST_F(InputTest, MouseAsFingerTurnsLeftDragsIntoFingerZero) {
    in.set_mouse_as_finger(true);
    in.move_pointer({10, 10});
    runner.step();
    EXPECT_EQ(in.touch_count(), 0);  // moves without the button are no touch
    // The press has no position of its own; the touch begins where the pointer was last moved, at
    // (10,10).
    in.press_button(PointerButton::left);
    runner.step();
    EXPECT_EQ(only_touch().finger_id, eng::Input::mouse_finger_id);
    EXPECT_EQ(only_touch().phase, TouchPhase::began);
    EXPECT_EQ(only_touch().position, Vec2(10, 10));
    in.move_pointer({40, 10});
    runner.step();
    EXPECT_EQ(only_touch().phase, TouchPhase::moved);
    EXPECT_EQ(only_touch().delta, Vec2(30, 0));
    in.press_button(PointerButton::right);  // other buttons stay buttons
    in.release_button(PointerButton::left);
    runner.step();
    EXPECT_EQ(only_touch().phase, TouchPhase::ended);
    EXPECT_TRUE(in.button_held(PointerButton::right));
    runner.step();
    EXPECT_EQ(in.touch_count(), 0);
    // The left release was queued behind the right press, and its button_up shows here, one frame
    // after the finger's ended phase.
    EXPECT_TRUE(in.button_up(PointerButton::left));
}

TEST_F(InputTest, WithoutMouseAsFingerTheMouseMakesNoTouches) {
    in.press_button(PointerButton::left);
    in.move_pointer({40, 10});
    runner.step();
    runner.step();
    EXPECT_EQ(in.touch_count(), 0);
    EXPECT_TRUE(in.button_held(PointerButton::left));
}

TEST_F(InputTest, ScreenSizeDefaultsTo1280By800AndRefusesNonsense) {
    EXPECT_EQ(in.screen_size(), Vec2(1280, 800));
    in.set_screen_size(1920, 1080);
    EXPECT_EQ(in.screen_size(), Vec2(1920, 1080));
    // One bad dimension refuses the whole call: the valid height of 600 is not taken either.
    in.set_screen_size(0, 600);
    EXPECT_EQ(in.screen_size(), Vec2(1920, 1080));
    EXPECT_TRUE(runner.log().contains("screen size 0x600 ignored"));
}

TEST_F(InputTest, InputIsAppliedFirstInTheFrameSoLaterSystemsSeeIt) {
    // A system after the engine's own reads the touches in step 1, as the event router does.
    struct Reader : eng::System {
        InputTest* test = nullptr;
        std::vector<std::string> seen;
        void begin_frame() override { seen.push_back(test->phases()); }
    };
    auto reader = std::make_unique<Reader>();
    // Set before the move below, since reader is empty once the world owns the system. After that
    // only the returned reference r may be used.
    reader->test = this;
    Reader& r = runner.world().add_system(std::move(reader));
    in.press_finger(0, {1, 1});
    in.release_finger(0, {1, 1});
    runner.step(2);
    ASSERT_EQ(r.seen.size(), 2u);
    EXPECT_EQ(r.seen[0], "0:began");
    EXPECT_EQ(r.seen[1], "0:ended");
}

TEST(KeyNames, FollowSdlNamesWithoutCase) {
    struct Case {
        const char* name;
        Key key;
    };
    const Case cases[] = {{"A", Key::a},           {"z", Key::z},           {"0", Key::num0},
                          {"Space", Key::space},   {"RETURN", Key::enter},  {"enter", Key::enter},
                          {"Escape", Key::escape}, {"esc", Key::escape},    {"Left Shift", Key::left_shift},
                          {"F12", Key::f12},       {"Up", Key::up},         {"", Key::none},
                          {"Hyper", Key::none},    {"pad right trigger", Key::pad_right_trigger}};
    for (const Case& c : cases) EXPECT_EQ(eng::key_from_name(c.name), c.key) << c.name;
    // Round trip over the values from 1 up: each name must lead back to its own key, so two keys
    // sharing a name would fail here.
    for (int i = 1; i < eng::key_count; ++i) {
        Key k = static_cast<Key>(i);
        EXPECT_EQ(eng::key_from_name(eng::key_name(k)), k) << eng::key_name(k);
    }
}

TEST_F(InputTest, ScriptedTapsAndDragsAreSeenByUpdate) {
    auto& log = runner.world().create_object("log").add_component<TouchLog>();
    // The second argument is the finger the script uses, as the "2:" entries in the log show.
    eng::InputScript script(runner, 2);
    script.tap(10, 10);
    // Three steps make five frames: began, three moves and ended. With the two frames of the tap
    // the log holds seven.
    script.drag({0, 0}, {30, 0}, 3);
    EXPECT_EQ(log.frames, (std::vector<std::string>{"2:began", "2:ended", "2:began", "2:moved", "2:moved",
                                                    "2:moved", "2:ended"}));
    // Comes after the log check because the script steps frames, which would add entries. It
    // returns in the frame of the release, so key_up can still be seen.
    script.key(Key::k);
    EXPECT_TRUE(in.key_up(Key::k));
}
