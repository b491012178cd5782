// The HUD's held fire button on the real rig (repeated shots while held, held to
// the rifle's fire rate, none after release, a missing player said once) and the
// two-sprite button picture.
#include <gtest/gtest.h>

#include "engine/input/input_script.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/weapons/hold_to_fire_button.h"
#include "game/weapons/switch_button.h"
#include "weapons_rig.h"

namespace {

using test::WeaponRange;

// The button is pinned to the bottom right corner: 40 in from each edge and 200 on a side, so its
// centre lies 140 from the right and 140 from the bottom.
const char* fire_button_canvas = R"({"name": "HUDCanvas", "components": [{"type": "Canvas"}],
  "children": [{"name": "Fire", "components": [
    {"type": "RectTransform", "fields": {"anchor_min": [1, 0], "anchor_max": [1, 0], "pivot": [1, 0],
                                         "anchored_position": [-40, 40], "size_delta": [200, 200]}},
    {"type": "Image"},
    {"type": "continous_clicked"}]}]})";

// The centre of that button on a view 1280 wide: 1280 - 40 - 100 = 1140, and 40 + 100 = 140.
// Moving or resizing the button in the canvas means changing this point too.
constexpr eng::Vec2 on_the_button{1140.0f, 140.0f};

struct FireButton : ::testing::Test, WeaponRange {
    hold_to_fire_button* button = nullptr;

    // Call it after build(), so the player exists when the button looks for it. The frame stepped
    // here lets the button start before a finger touches it.
    void add_button() {
        w.instantiate(eng::parse_prefab(w, fire_button_canvas, "fire_button", "fire_button"));
        button = w.find_object_of_type<hold_to_fire_button>();
        r.step(1);
    }
    // Presses the button, holds it for `frames` frames, releases it; the shots fired meanwhile.
    int shots_while_held(int frames) {
        eng::InputScript finger(r, 3);
        int shots = 0;
        double last = gun().timefire;
        finger.press(on_the_button);
        // A shot shows only as a change of timefire, so each pass looks before it steps. The check
        // after the loop picks up a shot fired in the last step.
        for (int i = 0; i < frames; ++i) {
            if (gun().timefire != last) ++shots;
            last = gun().timefire;
            r.step(1);
        }
        if (gun().timefire != last) ++shots;
        finger.release();
        return shots;
    }
};

TEST_F(FireButton, HeldItFiresAtTheRiflesRateAndStopsOnRelease) {
    build({.weapon = 2});  // semi-automatic: ready again after each shot
    add_button();
    gun().FireRate = 0.2f;
    // Enough rounds that an empty magazine can't be what limits the count.
    gun().Clip = 1000;
    const int shots = shots_while_held(60);  // one second
    // An interval of exactly 0.2 s is refused, so shots come slightly further apart. Five fit into
    // the second if the first goes off at once, four if it must first wait out the fire rate.
    EXPECT_GE(shots, 4);
    EXPECT_LE(shots, 5);
    const double last = gun().timefire;
    r.step(60);
    EXPECT_EQ(gun().timefire, last);
    EXPECT_FALSE(button->is_pressed());
}

TEST_F(FireButton, ATapFiresOnceAndAPressElsewhereFiresNothing) {
    build({.weapon = 2});
    add_button();
    r.step(30);  // past the fire rate since the start
    EXPECT_EQ(shots_while_held(1), 1);
    // Waits out the fire rate again, so that only the position of the next tap can be the reason
    // no shot follows.
    r.step(30);
    const double last = gun().timefire;
    eng::InputScript(r, 3).tap({200.0f, 400.0f});
    r.step(5);
    EXPECT_EQ(gun().timefire, last);
}

TEST(FireButtonAlone, WithoutAPlayerItSaysSoOnceAndHoldingItSaysTheMissingControllerOnce) {
    eng::Runner r;
    eng::World& w = r.world();
    w.instantiate(eng::parse_prefab(w, fire_button_canvas, "fire_button", "fire_button"));
    r.step(1);
    EXPECT_EQ(r.log().count_containing("Player object is not found"), 1);
    eng::InputScript finger(r, 3);
    finger.press(on_the_button);
    r.step(30);
    finger.release();
    // The button was held for 30 frames, yet the line must appear once and not once a frame.
    EXPECT_EQ(r.log().count_containing("FPSInputController.cs is not found on player"), 1);
}

TEST(SwitchButton, SwapsBetweenItsTwoSpritesAndLeavesAnyOtherAlone) {
    eng::Runner r;
    eng::GameObject& o = r.world().create_object("Sound");
    eng::Image& image = o.add_component<eng::Image>();
    switch_button& swap = o.add_component<switch_button>();
    swap.button = eng::Ref<eng::Button>(&o.add_component<eng::Button>());
    swap.sprite1 = eng::AssetId{"sprite", "hud/sound_on"};
    swap.sprite2 = eng::AssetId{"sprite", "hud/sound_off"};
    const eng::AssetId third = eng::AssetId{"sprite", "hud/other"};
    struct Case {
        eng::AssetId shown, after;
    };
    // Each sprite turns into the other; a third sprite and an empty id must come back unchanged.
    for (const Case& c : {Case{swap.sprite1, swap.sprite2}, Case{swap.sprite2, swap.sprite1}, Case{third, third},
                          Case{eng::AssetId{}, eng::AssetId{}}}) {
        image.sprite = c.shown;
        swap.SwitchButton();
        EXPECT_EQ(image.sprite, c.after) << c.shown.path;
    }
    // A picture that is neither of the two is passed over silently.
    EXPECT_EQ(r.log().count(eng::LogLevel::warning), 0);
}

TEST(SwitchButton, WithoutAButtonImageItSaysSo) {
    eng::Runner r;
    switch_button& swap = r.world().create_object("Bare").add_component<switch_button>();
    swap.SwitchButton();
    EXPECT_EQ(r.log().count_containing("no button image"), 1);
}

}  // namespace
