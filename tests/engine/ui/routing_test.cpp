// Pointer routing: clicks with their calls, the topmost widget taking a press,
// what blocks and what does not, pointer handlers and scroll areas.
#include "ui_fixture.h"

#include "engine/scene_loader.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/scroll_rect.h"

using eng::Rect;
using eng::Vec2;
using uitest::calls;
using uitest::joined_calls;
using uitest::Probe;
using uitest::UiTest;

// The prefab text in the first test names this component by its type, "Probe".
MM_COMPONENT(Probe)

TEST_F(UiTest, AButtonInDataCallsItsMethodWithItsArgument) {
    // The fields are pasted into the button's JSON right after its target, so each must be a valid
    // end to that object, without a trailing comma.
    struct Case {
        const char* fields;
        const char* expected;
    };
    const Case cases[] = {
        {R"("method": "ping")", "Receiver.ping()"},
        {R"("method": "take_int", "argument": 7)", "Receiver.take_int(7)"},
        {R"("method": "take_float", "argument": 0.25)", "Receiver.take_float(0.25)"},
        {R"("method": "take_string", "argument": "mission_2")", "Receiver.take_string(mission_2)"},
        {R"("method": "take_bool", "argument": false)", "Receiver.take_bool(false)"},
        {R"("method": "ping", "on_click": [{"target": "#/UI/Receiver", "method": "take_string", "argument": "x"}])",
         "Receiver.ping() Receiver.take_string(x)"},  // the fixed call, then the list
    };
    for (const Case& c : cases) {
        std::string json = std::string(R"({"name": "UI", "components": [{"type": "Canvas"}], "children": [
            {"name": "Receiver", "components": [{"type": "Probe"}]},
            {"name": "Start", "components": [
                {"type": "RectTransform", "fields": {"anchored_position": [0, 0], "size_delta": [200, 80]}},
                {"type": "Image"},
                {"type": "Button", "fields": {"target": "#/UI/Receiver", )") + c.fields + "}}]}]}";
        eng::PrefabRef prefab = eng::parse_prefab(w, json, "test", "ui");
        ASSERT_TRUE(prefab) << c.fields;
        eng::GameObject* ui = w.instantiate(prefab);
        // The call log is shared, so each case starts it empty.
        calls().clear();
        finger.tap(640, 400);  // the centre of the screen, where the button sits
        EXPECT_EQ(joined_calls(), c.expected) << c.fields;
        // The next case puts another button at the same spot, so this one is destroyed and a frame
        // run before it arrives.
        eng::destroy(*ui);
        runner.step();
    }
}

TEST_F(UiTest, AButtonArgumentOfAnotherTypeIsRefused) {
    // A list is no argument a method can take. The whole prefab is refused at parse time, rather
    // than loaded with a button that lacks its argument.
    eng::PrefabRef prefab = eng::parse_prefab(w, R"({"name": "B", "components": [
        {"type": "Button", "fields": {"method": "ping", "argument": [1, 2]}}]})", "test", "b");
    EXPECT_FALSE(prefab);
    EXPECT_TRUE(runner.log().contains("a bool, a number, a string or null"));
}

TEST_F(UiTest, AClickNeedsTheReleaseOverTheSameButton) {
    eng::GameObject& r = receiver();
    // An argument set in code needs its kind as well as its value. The numbers 1 and 2 tell in the
    // call log which button was clicked.
    eng::Button& a = button("A", root, {100, 100, 200, 100}, r, "take_int");
    a.argument.kind = eng::Arg::Kind::integer;
    a.argument.i = 1;
    eng::Button& b = button("B", root, {400, 100, 200, 100}, r, "take_int");
    b.argument.kind = eng::Arg::Kind::integer;
    b.argument.i = 2;

    // Pressed on A and released on B: neither may click, since B never had the press and A does
    // not get the release.
    finger.drag({150, 150}, {450, 150}, 4);  // from A onto B
    EXPECT_EQ(joined_calls(), "");
    finger.drag({150, 150}, {150, 400}, 4);  // off A into nothing
    EXPECT_EQ(joined_calls(), "");
    // Leaving the button does not cancel the press; what counts is where the finger is when it
    // lifts.
    finger.press({150, 150});  // off A and back before the release
    finger.move({700, 700});
    finger.move({160, 160});
    finger.release();
    EXPECT_EQ(joined_calls(), "Receiver.take_int(1)");
    EXPECT_EQ(a.click_count(), 1);
    EXPECT_EQ(b.click_count(), 0);
}

TEST_F(UiTest, APressAndReleaseBetweenTwoFramesIsStillAClick) {
    eng::GameObject& r = receiver();
    button("A", root, {100, 100, 200, 100}, r);
    // These calls go straight to the input, so the test runs the frames itself, whereas the
    // scripted finger steps the runner on its own. The click arrives in the second frame, which
    // shows that a press and release given together are not merged or lost.
    eng::input(w).press_finger(5, {150, 150});
    eng::input(w).release_finger(5, {150, 150});
    runner.step();
    EXPECT_EQ(joined_calls(), "");
    runner.step();
    EXPECT_EQ(joined_calls(), "Receiver.ping()");
}

TEST_F(UiTest, TheTopmostWidgetTakesThePress) {
    eng::GameObject& r = receiver();
    eng::Button& under = button("Under", root, {100, 100, 300, 300}, r);
    eng::Button& over = button("Over", root, {200, 200, 300, 300}, r);  // a later sibling
    // A child's rectangle is relative to its parent's corner, so Inner covers (100..150, 100..150)
    // on the screen.
    eng::Button& inner = button("Inner", under.game_object(), {0, 0, 50, 50}, r);  // a child of Under
    eng::GameObject& top = canvas("Top", 5);   // drawn over the first canvas
    eng::GameObject& low = canvas("Low", -1);  // drawn under it
    eng::Button& high = button("High", top, {600, 600, 100, 100}, r);
    eng::Button& beneath = button("Beneath", low, {250, 250, 10, 10}, r);
    button("Covered", root, {600, 600, 100, 100}, r);

    // Over wins as the later sibling of Under, and Beneath loses although its canvas was made
    // later, because that canvas has the lower order. At (120, 120) the child Inner beats its
    // parent, and at (650, 650) High wins through its canvas order of 5.
    finger.tap(250, 250);  // Under, Over and Beneath overlap here
    finger.tap(120, 120);  // Under and Inner
    finger.tap(650, 650);  // High over Covered
    finger.tap(150, 350);  // Under alone
    EXPECT_EQ(over.click_count(), 1);
    EXPECT_EQ(inner.click_count(), 1);
    EXPECT_EQ(high.click_count(), 1);
    EXPECT_EQ(under.click_count(), 1);
    EXPECT_EQ(beneath.click_count(), 0);
    // Four taps, four calls: this also proves that Covered, which has no variable here, was never
    // clicked.
    EXPECT_EQ(calls().size(), 4u);
}

TEST_F(UiTest, InactiveDisabledAndNonTargetOverlaysDoNotBlock) {
    eng::GameObject& r = receiver();
    eng::Button& b = button("B", root, {100, 100, 200, 100}, r);
    // Made after the button and as large as the screen, so it lies over it. An image blocks
    // presses even though it has nothing to do with them.
    eng::GameObject& overlay = image("Overlay", root, {0, 0, 1280, 800});
    auto& overlay_image = *overlay.get_component<eng::Image>();

    finger.tap(150, 150);
    EXPECT_EQ(b.click_count(), 0) << "an active overlay blocks";
    overlay.set_active(false);
    finger.tap(150, 150);
    EXPECT_EQ(b.click_count(), 1);
    // Each way of letting presses through is tried alone: the overlay is put back to active or
    // enabled before the next switch is turned off.
    overlay.set_active(true);
    overlay_image.set_enabled(false);
    finger.tap(150, 150);
    EXPECT_EQ(b.click_count(), 2);
    overlay_image.set_enabled(true);
    overlay_image.raycast_target = false;
    finger.tap(150, 150);
    EXPECT_EQ(b.click_count(), 3);
    root.set_active(false);
    finger.tap(150, 150);
    EXPECT_EQ(b.click_count(), 3) << "nothing on an inactive canvas";
}

TEST_F(UiTest, LabelsLetPressesThroughAndPressesBubbleUpToTheButton) {
    eng::GameObject& r = receiver();
    eng::Button& b = button("B", root, {100, 100, 200, 100}, r);
    eng::GameObject& label = node("Label", b.game_object(), {0, 0, 200, 100});
    // The label covers the whole button and is drawn over it, so a text that took presses would
    // stop the first tap.
    label.add_component<eng::Text>().text = "Start";
    image("Icon", b.game_object(), {10, 10, 30, 30});  // a raycast target on a child
    finger.tap(150, 150);
    // The icon covers (110..140, 110..140), so this tap lands on it and has to climb to the button
    // above it in the tree; the tap at (150, 150) meets just the label.
    finger.tap(120, 120);
    EXPECT_EQ(b.click_count(), 2);
}

TEST_F(UiTest, DisabledOrNonInteractableButtonsDoNotClick) {
    eng::GameObject& r = receiver();
    eng::Button& b = button("B", root, {100, 100, 200, 100}, r);
    b.interactable = false;
    finger.tap(150, 150);
    b.interactable = true;
    b.set_enabled(false);
    finger.tap(150, 150);
    EXPECT_EQ(joined_calls(), "");
    b.set_enabled(true);
    // The press lands on a working button, which then vanishes; the release must neither click it
    // nor fail on it.
    finger.press({150, 150});
    b.game_object().set_active(false);  // gone before the release
    finger.release();
    EXPECT_EQ(joined_calls(), "");
}

TEST_F(UiTest, AMissingTargetIsReportedAndNothingBreaks) {
    eng::GameObject& r = receiver();
    eng::Button& b = button("B", root, {100, 100, 200, 100}, r);
    eng::destroy(r);
    // The button still holds its reference to the destroyed receiver. The click itself counts, but
    // the call is replaced by one log line naming the button and the method.
    runner.step();
    finger.tap(150, 150);
    EXPECT_EQ(b.click_count(), 1);
    EXPECT_EQ(runner.log().count_containing("'B' cannot call ping: its target is missing"), 1);
}

TEST_F(UiTest, TheMouseClicksWhenItIsNotAFinger) {
    eng::GameObject& r = receiver();
    eng::Button& b = button("B", root, {100, 100, 200, 100}, r);
    eng::Input& in = eng::input(w);
    in.move_pointer({150, 150});
    in.press_button(eng::PointerButton::left);
    in.release_button(eng::PointerButton::left);
    // Two frames, because a press and release given together are handled one after the other.
    runner.step(2);
    EXPECT_EQ(b.click_count(), 1);
    // The same mouse press could now arrive both as mouse and as touch; a count of 3 at the end
    // would mean both were heard.
    in.set_mouse_as_finger(true);  // now it is finger 0: one click, not two
    in.press_button(eng::PointerButton::left);
    in.release_button(eng::PointerButton::left);
    runner.step(2);
    EXPECT_EQ(b.click_count(), 2);
}

TEST_F(UiTest, TheRouterTellsWhichTouchesTheInterfaceTook) {
    eng::GameObject& r = receiver();
    button("B", root, {100, 100, 200, 100}, r);
    eng::EventRouter& router = eng::event_router(w);
    // A second finger with id 1; the fixture's own is id 0. The router answers for each finger
    // separately.
    eng::InputScript other(runner, 1);
    finger.press({150, 150});
    other.press({900, 500});
    EXPECT_TRUE(router.is_over_ui(0));
    EXPECT_FALSE(router.is_over_ui(1));
    finger.release();
    EXPECT_TRUE(router.is_over_ui(0)) << "still known in the frame it ended";
    EXPECT_EQ(eng::input(w).touch_count(), 2) << "the raw touches stay for game code";
    runner.step();
    EXPECT_FALSE(router.is_over_ui(0));
    // A raycast takes a position, not a touch, so it works with no finger down; over empty space
    // it gives null.
    EXPECT_EQ(router.raycast({150, 150})->name(), "B");
    EXPECT_EQ(router.raycast({900, 500}), nullptr);
}

TEST_F(UiTest, PointerHandlersSendThePositionToTheirObject) {
    // The image gives the pad a surface that can be pressed; the handlers then call methods on the
    // pad's own Probe. The method names not set below, on_pointer_down and on_drag, are the
    // handlers' defaults.
    eng::GameObject& pad = image("Pad", root, {0, 0, 400, 400});
    pad.add_component<Probe>();
    auto& down = pad.add_component<eng::PointerDownHandler>();
    down.up_method = "on_pointer_up";
    auto& drag = pad.add_component<eng::DragHandler>();
    drag.begin_method = "drag_began";
    drag.end_method = "drag_ended";

    finger.press({100, 100});
    finger.move({105, 100});  // under the threshold: no drag yet
    // This move passes the threshold, so the drag begins and sends its first on_drag at the same
    // point, (130, 110). The place of the press is not reported as the start.
    finger.move({130, 110});
    finger.move({160, 120});
    finger.release();
    EXPECT_EQ(joined_calls(),
              "Pad.on_pointer_down(100,100) Pad.drag_began(130,110) Pad.on_drag(130,110) "
              "Pad.on_drag(160,120) Pad.on_pointer_up(160,120) Pad.drag_ended(160,120)");

    calls().clear();
    // Without a threshold the drag begins with the press itself, at (10, 10), and a move of 2
    // pixels already counts. An empty method name sends nothing, while the up method goes on
    // working.
    drag.use_threshold = false;
    down.method = "";
    finger.press({10, 10});
    finger.move({12, 10});
    finger.release();
    EXPECT_EQ(joined_calls(), "Pad.drag_began(10,10) Pad.on_drag(12,10) Pad.on_pointer_up(12,10) Pad.drag_ended(12,10)");
}

TEST_F(UiTest, TheCurrentEventCarriesTheDelta) {
    struct DeltaProbe : eng::Component {
        static void describe(eng::Describe<DeltaProbe>& d) { d.method<&DeltaProbe::on_drag>("on_drag"); }
        // The method takes no argument, so it asks the router for the event being delivered. That
        // event exists during the call and is null afterwards, so a handler must copy what it
        // needs.
        void on_drag() { deltas.push_back(eng::event_router().current_event()->delta); }
        std::vector<Vec2> deltas;
    };
    eng::GameObject& pad = image("Pad", root, {0, 0, 400, 400});
    auto& probe = pad.add_component<DeltaProbe>();
    pad.add_component<eng::DragHandler>().use_threshold = false;
    finger.drag({100, 100}, {140, 80}, 2);
    // The way of (40, -20) is made in two moves, and each delta is the change since the previous
    // move, not since the press.
    EXPECT_EQ(probe.deltas, (std::vector<Vec2>{{20, -10}, {20, -10}}));
    EXPECT_EQ(eng::event_router(w).current_event(), nullptr);
}

// ---- scroll areas ----

namespace {
// The members are built in the order written: add_scroll() uses view and content, so scroll must
// come after both.
struct ScrollTest : UiTest {
    eng::GameObject& view = image("View", root, {100, 100, 200, 200});
    // 600 high in a view of 200 leaves 400 to scroll. On the screen the content's y runs from
    // -300, with the top showing, to 100, with the bottom showing.
    eng::GameObject& content = node("Content", view, {0, -400, 200, 600});  // top edges level
    eng::ScrollRect& scroll = add_scroll();
    eng::RectTransform& content_rect = *content.get_component<eng::RectTransform>();

    eng::ScrollRect& add_scroll() {
        auto& s = view.add_component<eng::ScrollRect>();
        s.content = content.ref();
        s.horizontal = false;
        return s;
    }
    Rect on_screen() const { return content_rect.screen_rect(); }
};
}  // namespace

TEST_F(ScrollTest, DragsScrollTheContentWithinItsRange) {
    EXPECT_FLOAT_EQ(scroll.normalized_position().y, 1.0f);  // showing the top
    finger.drag({200, 250}, {200, 150}, 5);  // downwards: the top is already showing
    EXPECT_FLOAT_EQ(on_screen().y, -300.0f);
    // -300 + 150 = -150. The position is the part still hidden below over the range: (100 + 150) /
    // 400 = 0.625, where 1 is the top and 0 the bottom.
    finger.drag({200, 150}, {260, 300}, 5);  // up by 150 (sideways is off)
    EXPECT_FLOAT_EQ(on_screen().y, -150.0f);
    EXPECT_FLOAT_EQ(on_screen().x, 100.0f);
    EXPECT_FLOAT_EQ(scroll.normalized_position().y, 0.625f);
    finger.drag({200, 110}, {200, 290}, 5);  // up by 180, then 180 more: well past the bottom end
    EXPECT_FLOAT_EQ(on_screen().y, 30.0f);
    // Another 180 would lead to 210, so the content stops at 100, where its lower edge meets the
    // view's.
    finger.drag({200, 110}, {200, 290}, 5);
    EXPECT_FLOAT_EQ(on_screen().y, 100.0f);
    EXPECT_FLOAT_EQ(scroll.normalized_position().y, 0.0f);
    // Halfway through the range: 100 - 0.5 * 400 = -100.
    scroll.set_normalized_position({0, 0.5f});
    EXPECT_FLOAT_EQ(on_screen().y, -100.0f);
}

TEST_F(ScrollTest, SmallContentStaysInsideTheView) {
    content_rect.size_delta = {100, 50};
    content_rect.anchored_position = {0, 0};
    scroll.horizontal = true;
    // Each axis is held on its own. The content starts at (100, 100) and is dragged by 140: x
    // would be 240 but stops at 200, while y may go up to 250 and so reaches 240.
    finger.drag({150, 150}, {290, 290}, 4);
    EXPECT_FLOAT_EQ(on_screen().x, 200.0f);  // right edge on the view's right edge
    EXPECT_FLOAT_EQ(on_screen().y, 240.0f);
    finger.drag({290, 290}, {110, 110}, 4);
    EXPECT_FLOAT_EQ(on_screen().x, 100.0f);
    EXPECT_FLOAT_EQ(on_screen().y, 100.0f);
    EXPECT_EQ(scroll.normalized_position(), Vec2(0, 0));
}

TEST_F(ScrollTest, ADragOverAButtonScrollsInsteadOfClicking) {
    eng::GameObject& r = receiver();
    eng::Button& b = button("Item", content, {20, 450, 160, 100}, r);  // on screen at (120..280, 150..250)
    // The button moves along with the content by 80, to y 230..330, so the finger lifts while
    // still over it. It is the drag that cancels the click, not the place of the release.
    finger.drag({200, 160}, {200, 240}, 4);
    EXPECT_EQ(b.click_count(), 0);
    EXPECT_FLOAT_EQ(on_screen().y, -220.0f);
    EXPECT_FALSE(b.is_pressed());
    // The same point as the release above, so this tap shows that the button was under the finger
    // and works again after a drag.
    finger.tap(200, 240);
    EXPECT_EQ(b.click_count(), 1) << "a tap still clicks";
}
