// Sliders, the draw list the renderer reads, and the immediate-mode list.
#include "ui_fixture.h"

#include "engine/scene_loader.h"
#include "engine/ui/slider.h"

using eng::DrawCommand;
using eng::Rect;
using eng::Vec2;
using uitest::calls;
using uitest::joined_calls;
using uitest::UiTest;

// ---- sliders ----

namespace {
// The members are built top to bottom after UiTest's own: add_slider() needs both r and bar, so
// those two stay above slider. The bar spans x 100 to 500 and y 100 to 140, which the pointer
// positions in the tests below rely on. fill stays unconnected until a test assigns fill_rect.
struct SliderTest : UiTest {
    eng::GameObject& r = receiver();
    eng::GameObject& bar = image("Bar", root, {100, 100, 400, 40});
    eng::Slider& slider = add_slider();
    eng::GameObject& fill = node("Fill", bar, {0, 0, 0, 0});

    // The range and direction keep their defaults, which the tests see as 0 to 1 from left to
    // right, starting at 0.
    eng::Slider& add_slider() {
        auto& s = bar.add_component<eng::Slider>();
        s.target = r.ref();
        s.method = "take_float";
        return s;
    }
};
}  // namespace

TEST_F(SliderTest, FiresOnlyWhenTheValueReallyChanges) {
    slider.set_value(0.5f);
    slider.set_value(0.5f);
    slider.set_value(2.0f);  // clamped to 1
    slider.set_value(3.0f);  // still 1
    // Changes the value silently, so 0.2 is missing from the expected calls.
    slider.set_value_without_notify(0.2f);
    EXPECT_FLOAT_EQ(slider.value, 0.2f);
    // The new value is compared with the current one, 0.2, and not with the last one reported, 1,
    // so this message causes no call.
    w.send_message(bar, "set_value", 0.2f);
    // The argument is an int, yet it reaches the float setter and is reported as take_float(0).
    w.send_message(bar, "set_value", 0);
    EXPECT_EQ(joined_calls(), "Receiver.take_float(0.5) Receiver.take_float(1) Receiver.take_float(0)");
}

TEST_F(SliderTest, WholeNumbersRoundAndReversedRangesClamp) {
    slider.min_value = 0;
    slider.max_value = 10;
    slider.whole_numbers = true;
    // 3.4 is stored as 3 and reported. Rounding comes before the comparison, so 3.2 also gives 3
    // and stays silent, while 7.6 gives 8.
    slider.set_value(3.4f);
    slider.set_value(3.2f);  // still 3
    slider.set_value(7.6f);
    EXPECT_EQ(joined_calls(), "Receiver.take_float(3) Receiver.take_float(8)");
    EXPECT_FLOAT_EQ(slider.normalized_value(), 0.8f);
    calls().clear();
    slider.whole_numbers = false;
    // The minimum now lies above the maximum. -5 is clamped to the nearer end, -1, which is the
    // maximum, so the normalized value is (-1 - 1) / (-1 - 1) = 1.
    slider.min_value = 1;
    slider.max_value = -1;
    slider.set_value(-5.0f);
    EXPECT_FLOAT_EQ(slider.value, -1.0f);
    EXPECT_FLOAT_EQ(slider.normalized_value(), 1.0f);
}

TEST_F(SliderTest, PressAndDragSetTheValueFromThePointer) {
    // The value is the distance along the bar divided by its width: (200 - 100) / 400 = 0.25. The
    // press alone already sets it. The later moves give 0.375 and 0.5, and x = 700 gives 1.5,
    // clamped to 1.
    finger.press({200, 120});  // a quarter along
    finger.move({250, 125});
    finger.move({300, 135});
    finger.move({300, 110});  // across the bar only: no change
    finger.move({700, 110});  // past the end
    finger.release();
    EXPECT_EQ(joined_calls(),
              "Receiver.take_float(0.25) Receiver.take_float(0.375) Receiver.take_float(0.5) Receiver.take_float(1)");
}

TEST_F(SliderTest, DirectionsMapThePointerAndMoveTheFill) {
    struct Case {
        eng::Slider::Direction direction;
        Vec2 pixel;
        float value;
        Vec2 fill_min, fill_max;
    };
    // Horizontal cases use (200 - 100) / 400 and vertical ones (110 - 100) / 40, both 0.25; the
    // two reversed directions turn that into 0.75. The fill grows from the end where the value is
    // 0, so right_to_left at 0.75 covers 0.25 to 1. The expected values alternate, so every tap is
    // a real change.
    const Case cases[] = {
        {eng::Slider::Direction::left_to_right, {200, 120}, 0.25f, {0, 0}, {0.25f, 0}},
        {eng::Slider::Direction::right_to_left, {200, 120}, 0.75f, {0.25f, 0}, {1, 0}},
        {eng::Slider::Direction::bottom_to_top, {300, 110}, 0.25f, {0, 0}, {0, 0.25f}},
        {eng::Slider::Direction::top_to_bottom, {300, 110}, 0.75f, {0, 0.25f}, {0, 1}},
    };
    slider.fill_rect = fill.ref();
    auto& rt = *fill.get_component<eng::RectTransform>();
    for (const Case& c : cases) {
        // The slider moves the anchors along its own axis and leaves the other axis alone. Without
        // this reset, the x anchors of 0.25 and 1 from right_to_left would still be there in the
        // vertical cases, which expect 0.
        rt.anchor_min = rt.anchor_max = Vec2(0.0f);
        slider.direction = c.direction;
        finger.tap(c.pixel);
        EXPECT_FLOAT_EQ(slider.value, c.value) << static_cast<int>(c.direction);
        EXPECT_EQ(rt.anchor_min, c.fill_min) << static_cast<int>(c.direction);
        EXPECT_EQ(rt.anchor_max, c.fill_max) << static_cast<int>(c.direction);
    }
}

TEST_F(SliderTest, ANonInteractableSliderIgnoresThePointer) {
    slider.interactable = false;
    // The drag runs from a quarter to three quarters of the bar, so an active slider would have
    // reported several values.
    finger.drag({200, 120}, {400, 120}, 3);
    EXPECT_FLOAT_EQ(slider.value, 0.0f);
    EXPECT_EQ(joined_calls(), "");
}

TEST_F(UiTest, ALoadedSliderValueIsBroughtIntoRangeWithoutAnEvent) {
    eng::PrefabRef prefab = eng::parse_prefab(w, R"({"name": "UI", "children": [
        {"name": "Receiver", "components": [{"type": "Probe"}]},
        {"name": "S", "components": [{"type": "Slider", "fields": {
            "min_value": 0, "max_value": 20, "whole_numbers": true, "value": 25.0,
            "target": "#/UI/Receiver", "method": "take_float"}}]}]})", "test", "ui");
    ASSERT_TRUE(prefab);
    eng::GameObject* ui = w.instantiate(prefab);
    // The loaded 25 is above max_value and becomes 20. Target and method are both set in the
    // prefab, so the empty call list below shows that this correction does not notify.
    EXPECT_FLOAT_EQ(ui->transform().find("S")->get_component<eng::Slider>()->value, 20.0f);
    EXPECT_EQ(joined_calls(), "");
}

// ---- the draw list ----

namespace {
struct DrawTest : UiTest {
    std::vector<DrawCommand> commands;
    // Returns the member that the next call fills again, so a reference kept by a test shows the
    // newest list, not the one it was taken from.
    const std::vector<DrawCommand>& collect() {
        eng::collect_ui_draw_commands(w, commands);
        return commands;
    }
};

// Compares within a thousandth of a pixel, since scaled rectangles may carry rounding errors.
void expect_rect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.width, want.width, 1e-3f);
    EXPECT_NEAR(got.height, want.height, 1e-3f);
}
}  // namespace

TEST_F(DrawTest, ImagesAndTextsArePassedThroughInScreenPixels) {
    // 1920 / 1280 and 1200 / 800 are both 1.5, so canvas units and pixels differ here. The bar at
    // {100, 100, 200, 50} comes out as {150, 150, 300, 75}, and the font size 20 as 30.
    eng::input(w).set_screen_size(1920, 1200);  // scale 1.5
    auto& bar = *image("Bar", root, {100, 100, 200, 50}).get_component<eng::Image>();
    bar.fill_method = eng::Image::FillMethod::horizontal;
    bar.fill_origin = 1;
    bar.color = {1, 0, 0, 1};
    w.send_message(bar.game_object(), "set_fill_amount", 0.6f);
    auto& ring = *image("Ring", root, {400, 400, 80, 80}).get_component<eng::Image>();
    ring.sprite = {"sprite", "hud/ring"};
    ring.fill_method = eng::Image::FillMethod::radial360;
    ring.fill_origin = 2;
    ring.fill_clockwise = false;
    ring.fill_amount = 0.25f;
    auto& label = node("Label", root, {10, 700, 300, 40}).add_component<eng::Text>();
    label.text = "Ammo 30";
    label.font_size = 20;
    label.alignment = eng::Text::Alignment::middle_right;

    const auto& c = collect();
    ASSERT_EQ(c.size(), 3u);
    // The bar has no sprite and is drawn as a plain box; the ring has one and becomes an image
    // command.
    EXPECT_EQ(c[0].kind, DrawCommand::Kind::box);
    expect_rect(c[0].rect, {150, 150, 300, 75});
    EXPECT_EQ(c[0].color, (eng::Color{1, 0, 0, 1}));
    EXPECT_EQ(c[0].fill_method, eng::Image::FillMethod::horizontal);
    EXPECT_EQ(c[0].fill_origin, 1);
    EXPECT_FLOAT_EQ(c[0].fill_amount, 0.6f);

    EXPECT_EQ(c[1].kind, DrawCommand::Kind::image);
    EXPECT_EQ(c[1].sprite.str(), "sprite:hud/ring");
    EXPECT_EQ(c[1].fill_method, eng::Image::FillMethod::radial360);
    EXPECT_EQ(c[1].fill_origin, 2);
    EXPECT_FALSE(c[1].fill_clockwise);
    EXPECT_FLOAT_EQ(c[1].fill_amount, 0.25f);

    EXPECT_EQ(c[2].kind, DrawCommand::Kind::text);
    EXPECT_EQ(c[2].text, "Ammo 30");
    EXPECT_FLOAT_EQ(c[2].font_size, 30.0f);
    EXPECT_EQ(c[2].alignment, eng::Text::Alignment::middle_right);
    expect_rect(c[2].rect, {15, 1050, 450, 60});

    // The setter reached by the message clamps 1.7 to 1.
    w.send_message(bar.game_object(), "set_fill_amount", 1.7f);
    EXPECT_FLOAT_EQ(collect()[0].fill_amount, 1.0f);
}

TEST_F(DrawTest, CanvasesDrawBySortOrderAndSkipWhatIsHidden) {
    // Top is created before Low, and root, with order 0, before both. The drawing order -3, 0, 2
    // therefore can't come from creation order.
    eng::GameObject& top = canvas("Top", 2);
    image("OnTop", top, {0, 0, 10, 10});
    eng::GameObject& low = canvas("Low", -3);
    image("Bottom", low, {0, 0, 10, 10}).get_component<eng::Image>()->color = {0, 0, 1, 1};
    eng::GameObject& panel = image("Panel", root, {0, 0, 100, 100});
    image("Child", panel, {0, 0, 10, 10}).get_component<eng::Image>()->color = {0, 1, 0, 1};
    // Two ways of hiding are covered: an inactive object here and a disabled Image component on
    // the next line. Neither yields a command.
    image("Hidden", panel, {0, 0, 10, 10}).set_active(false);
    image("Off", root, {0, 0, 10, 10}).get_component<eng::Image>()->set_enabled(false);

    const auto& c = collect();
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[0].color, (eng::Color{0, 0, 1, 1}));  // Low
    EXPECT_EQ(c[1].color, eng::colors::white);         // Panel
    EXPECT_EQ(c[2].color, (eng::Color{0, 1, 0, 1}));  // its child
    EXPECT_EQ(c[3].color, eng::colors::white);         // Top's image

    // Disabling the canvas component removes the one image below it, taking the count from 4 to 3.
    low.get_component<eng::Canvas>()->set_enabled(false);
    EXPECT_EQ(collect().size(), 3u);
}

TEST_F(DrawTest, AButtonTintsItsImageByItsState) {
    eng::GameObject& r = receiver();
    eng::Button& b = button("B", root, {100, 100, 200, 100}, r);
    // The tint multiplies the image's own color. At rest it changes nothing, pressed it gives 1 *
    // 0.78 for red, and with interactable off the alpha is 0.8 * 0.5 = 0.4.
    b.game_object().get_component<eng::Image>()->color = {1, 1, 1, 0.8f};
    EXPECT_EQ(collect()[0].color, (eng::Color{1, 1, 1, 0.8f}));
    finger.press({150, 150});
    EXPECT_TRUE(b.is_pressed());
    EXPECT_NEAR(collect()[0].color.r, 0.78f, 1e-5f);
    finger.release();
    EXPECT_FALSE(b.is_pressed());
    b.interactable = false;
    EXPECT_NEAR(collect()[0].color.a, 0.4f, 1e-5f);
}

// ---- the immediate-mode list ----

namespace {
// Asks for its button and label anew in each update, with no ui objects behind them. A press is
// reported through the return value of imgui_button, so presses counts the updates in which it was
// true.
class LegacyScreen : public eng::Component {
public:
    void update() override {
        // The rectangle is given from the top-left corner; on a screen 800 high its bottom edge is
        // at 800 - 100 - 80 = 620.
        if (eng::imgui_button(eng::rect_from_top_left(100, 100, 200, 80), "Retry")) ++presses;
        eng::imgui_label({0, 0, 50, 20}, "v1");
    }
    int presses = 0;
};

struct ImmediateTest : UiTest {
    LegacyScreen& screen = w.create_object("Legacy").add_component<LegacyScreen>();
    // The button sits at (100..300, 620..700) from the bottom-left of 1280x800.
};
}  // namespace

TEST_F(ImmediateTest, AButtonIsPressedOnceForATapInsideIt) {
    finger.tap(150, 650);
    EXPECT_EQ(screen.presses, 1);
    // A press counts when it both starts and ends inside the button, so neither this drag nor the
    // reverse one adds to presses.
    finger.drag({150, 650}, {600, 650}, 3);  // released outside
    finger.drag({600, 650}, {150, 650}, 3);  // pressed outside
    EXPECT_EQ(screen.presses, 1);
    eng::Input& in = eng::input(w);
    in.move_pointer({290, 690});
    // Press and release arrive with no step between them, so one frame sees both. The click still
    // counts, and the second of the two steps does not count it again.
    in.press_button(eng::PointerButton::left);
    in.release_button(eng::PointerButton::left);
    runner.step(2);
    EXPECT_EQ(screen.presses, 2);
}

TEST_F(ImmediateTest, TheListHoldsThisFramesCommandsOnTopOfTheCanvases) {
    image("Panel", root, {0, 0, 10, 10});
    // Each step adds three commands. The size of 3 checked below, after two steps, shows that a
    // new frame replaces the old list instead of adding to it.
    runner.step();
    runner.step();
    std::vector<DrawCommand> c;
    eng::collect_ui_draw_commands(w, c);
    ASSERT_EQ(c.size(), 4u);  // the panel, then the button's box and label, then "v1"
    EXPECT_EQ(c[0].kind, DrawCommand::Kind::box);
    EXPECT_EQ(c[2].text, "Retry");
    expect_rect(c[1].rect, {100, 620, 200, 80});
    EXPECT_EQ(c[3].text, "v1");
    EXPECT_EQ(eng::immediate_gui().commands().size(), 3u);

    // A disabled component gets no update and adds nothing, yet the list is still emptied by the
    // next step. Clearing therefore does not depend on an imgui call.
    screen.set_enabled(false);
    runner.step();
    EXPECT_EQ(eng::immediate_gui().commands().size(), 0u);
}
