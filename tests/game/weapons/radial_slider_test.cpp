// radial_slider_zoom on a HUD canvas with the real rig: the zoom value a drag
// gives, the bar and knob it moves, the zero point kept from the first drag, the
// finger kept from the look control, and a first drag on the bottom edge.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera.h"
#include "engine/input/input_script.h"
#include "engine/ui/graphic.h"
#include "game/weapons/radial_slider_zoom.h"
#include "weapons_rig.h"

namespace {

using test::WeaponRange;

struct RadialSlider : ::testing::Test, WeaponRange {
    radial_slider_zoom* slider = nullptr;
    eng::Image* bar = nullptr;
    eng::GameObject* knob = nullptr;

    void SetUp() override {
        build({.weapon = 1});
        eng::GameObject* canvas = w.instantiate(test::fixture_prefab(w, "zoom_slider.json"));
        ASSERT_NE(canvas, nullptr);
        slider = w.find_object_of_type<radial_slider_zoom>();
        bar = slider->_bar.get();
        knob = slider->button.get();
        r.step(1);
    }
    // A drag on the slider from one height to another, finger 2.
    void drag(float from_y, float to_y) { eng::InputScript(r, 2).drag({1100, from_y}, {1100, to_y}, 4); }
    // The same in one move, so no value on the way is seen.
    void jump(float from_y, float to_y) { eng::InputScript(r, 2).drag({1100, from_y}, {1100, to_y}, 1); }
    float knob_degrees() const { return eng::delta_angle(0.0f, knob->transform().local_euler_angles().z); }
};

TEST_F(RadialSlider, ADragOf60PercentOfTheStartHeightGives60) {
    drag(500, 200);
    EXPECT_FLOAT_EQ(slider->_value, 60.0f);
    EXPECT_NEAR(bar->fill_amount, 0.258f, 5e-4f);
    EXPECT_NEAR(knob_degrees(), -93.0f, 0.01f);
    EXPECT_FLOAT_EQ(gun().value_radial_slider, 60.0f);
}

TEST_F(RadialSlider, TheZeroPointStaysWhereTheFirstDragBegan) {
    drag(500, 450);
    drag(300, 200);  // measured from 500, not from 300
    EXPECT_FLOAT_EQ(slider->_value, 60.0f);
    EXPECT_FLOAT_EQ(slider->start_pos_val, 500.0f);
}

TEST_F(RadialSlider, ValuesOutsideTheBarLeaveItButStillReachTheWeapon) {
    drag(500, 250);
    const float fill = bar->fill_amount;
    jump(300, 600);  // above the start: negative
    EXPECT_LT(slider->_value, 0.0f);
    EXPECT_FLOAT_EQ(bar->fill_amount, fill);
    EXPECT_FLOAT_EQ(gun().value_radial_slider, slider->_value);
    jump(300, 0);  // to the bottom edge: 100
    EXPECT_FLOAT_EQ(slider->_value, 100.0f);
    EXPECT_FLOAT_EQ(bar->fill_amount, fill);
    EXPECT_FLOAT_EQ(gun().value_radial_slider, 100.0f);
}

TEST_F(RadialSlider, TheSliderFingerIsKeptFromTheLookControlUntilReleased) {
    eng::InputScript finger(r, 2);
    finger.press({1100, 500});
    EXPECT_EQ(player_sent.count("do_not_move"), 1);
    EXPECT_FLOAT_EQ(player_sent.last("do_not_move")->arg.number(), 2.0f);
    finger.move({1100, 400});
    EXPECT_EQ(player_sent.count("now_move"), 0);
    finger.release();
    EXPECT_EQ(player_sent.count("now_move"), 1);
    EXPECT_FALSE(slider->can_save_value);
}

TEST_F(RadialSlider, AFirstDragOnTheBottomEdgeDoesNotDivideByZero) {
    drag(0, 0);
    eng::InputScript(r, 2).drag({1100, 0}, {1100, 40}, 2);
    EXPECT_FLOAT_EQ(slider->_value, 0.0f);
    EXPECT_TRUE(std::isfinite(gun().value_radial_slider));
    EXPECT_FALSE(slider->touch_start);
    EXPECT_EQ(r.log().count_containing("bottom edge"), 2);
    drag(400, 200);  // the next drag sets the zero point
    EXPECT_FLOAT_EQ(slider->_value, 50.0f);
}

TEST_F(RadialSlider, ZoomedTheDragSetsTheFieldOfView) {
    gun().Zoom();
    eng::InputScript finger(r, 2);
    finger.press({1100, 500});
    finger.move({1100, 200});
    r.step(1);
    EXPECT_FLOAT_EQ(eng::Camera::main()->field_of_view, 45.0f - 0.6f * 25.0f);
    finger.release();
}

TEST_F(RadialSlider, ATouchElsewhereDoesNotMoveIt) {
    eng::InputScript(r, 3).drag({300, 500}, {300, 200}, 4);
    EXPECT_FLOAT_EQ(slider->_value, 0.0f);
    EXPECT_FALSE(slider->touch_start);
}

}  // namespace
