// The screen fade prefab: fades driven by the named messages the mission sends,
// the flash that leaves a slower speed behind, and an image that never takes
// presses from the HUD under it.
#include <gtest/gtest.h>

#include "engine/anim/clip_player.h"
#include "engine/input/input_script.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/effects/fade.h"
#include "game/effects/fade_manager.h"
#include "game/effects/effects_fixture.h"

namespace {

// Joins the gtest fixture to the effects scene, so the runner, world and canvas exist before SetUp
// adds the fade prefab to them.
class ScreenFade : public ::testing::Test, public fxtest::EffectsScene {
protected:
    void SetUp() override {
        ASSERT_NE(instantiate("prefab:effects/screen_fade"), nullptr);
        manager = w.find_object_of_type<FadeManager>();
        ASSERT_NE(manager, nullptr);
        image = manager->fadeImage.get();
        ASSERT_NE(image, nullptr);
        // Three different channel values with zero alpha: the fade starts clear, and a fade that
        // overwrote the tint instead of just the alpha would show up in the colour checks.
        image->color = eng::Color{0.2f, 0.3f, 0.4f, 0.0f};
        r.step(1);
    }
    // Goes by tag and message name, as the mission does, so the names themselves are tested along
    // with the fade.
    void send(const char* message) { w.send_to_tagged(eng::Name("fade_manager"), eng::Name(message)); }

    FadeManager* manager = nullptr;
    eng::Image* image = nullptr;
};

// The starting speed is 0.5 a second at 60 frames a second. Sixty frames reach 0.5, thirty frames
// back leave 0.25, and the last 31 cover the remaining thirty with one to spare for rounding.
TEST_F(ScreenFade, FadeInForASecondThenFadeOutReturnsToClearInAnotherSecond) {
    send("FadeIn");
    r.step(60);
    EXPECT_NEAR(manager->opacity(), 0.5f, 0.01f);
    send("FadeOut");
    r.step(30);
    EXPECT_NEAR(manager->opacity(), 0.25f, 0.01f);
    r.step(31);
    EXPECT_EQ(manager->opacity(), 0.0f);
    EXPECT_TRUE(manager->is_fade_out);  // stays on, keeping the screen clear
    EXPECT_FLOAT_EQ(image->color.r, 0.2f);
    EXPECT_FLOAT_EQ(image->color.g, 0.3f);
    EXPECT_FLOAT_EQ(image->color.b, 0.4f);
}

// Full opacity takes 120 frames; the extra five would carry it to about 1.04 if it were not
// clamped. Exact equality matters here, because a value just short of 1 would keep the fly-in
// waiting.
TEST_F(ScreenFade, AFullFadeInHoldsExactlyOpaqueUntilAFadeOut) {
    send("FadeIn");
    r.step(125);
    EXPECT_EQ(manager->opacity(), 1.0f);  // the fly-in waits for exactly 1
    EXPECT_TRUE(manager->is_fade_in);
    // Twenty frames add about 0.17, giving 0.87; twenty more would pass 1, so the clamp is tested
    // a second time.
    image->color.a = 0.7f;  // knocked down: it climbs back at its speed and holds again
    r.step(20);
    EXPECT_NEAR(manager->opacity(), 0.7f + 0.5f * 20.0f / 60.0f, 0.01f);
    r.step(20);
    EXPECT_EQ(manager->opacity(), 1.0f);
}

// The flash jumps to opaque and clears at 0.15 a second: 0.55 is left after three seconds, and
// clear comes after about 6.7, inside the seven allowed. Unlike a plain FadeOut, it switches its
// own flag off at the end.
TEST_F(ScreenFade, AFlashClearsAtTheSlowSpeedWhichLaterFadesKeep) {
    manager->Fade_In_Out();
    EXPECT_EQ(manager->opacity(), 1.0f);
    r.step_seconds(3.0);
    EXPECT_NEAR(manager->opacity(), 1.0f - 0.15f * 3.0f, 0.01f);
    r.step_seconds(4.0);
    EXPECT_EQ(manager->opacity(), 0.0f);
    EXPECT_FALSE(manager->is_fade_out);
    EXPECT_FALSE(manager->is_changed);

    // The slow speed remains in force, so sixty frames give 0.15 where a fresh manager would reach
    // 0.5.
    send("FadeIn");
    r.step(60);
    EXPECT_NEAR(manager->opacity(), 0.15f, 0.01f);
}

// Fades run on game time: at scale 0, sixty frames leave the opacity exactly where it was.
TEST_F(ScreenFade, StandsStillWhileTheGameIsStopped) {
    send("FadeIn");
    r.step(30);
    const float before = manager->opacity();
    eng::set_time_scale(0.0f);
    r.step(60);
    EXPECT_EQ(manager->opacity(), before);
    // The scale is set through a free function, not on this runner, so it is put back before the
    // test ends.
    eng::set_time_scale(1.0f);
}

TEST_F(ScreenFade, AnOpaqueFadeLetsPressesThroughToTheHud) {
    eng::GameObject& button = w.create_object("Button", &canvas);
    auto& rect = button.add_component<eng::RectTransform>();
    rect.size_delta = {200.0f, 100.0f};
    button.add_component<eng::Image>();
    auto& b = button.add_component<eng::Button>();
    manager->FadeIn();
    r.step(130);
    // Full cover is required first, since a tap through a half-finished fade would not prove the
    // point.
    ASSERT_EQ(manager->opacity(), 1.0f);
    eng::InputScript(r).tap(rect.screen_rect().center());
    EXPECT_EQ(b.click_count(), 1);
}

// This object answers to the tag "fade" and the message "fade_in", apart from the manager's
// "fade_manager" and "FadeIn". The clip must be idle beforehand, or playing afterwards would prove
// nothing.
TEST_F(ScreenFade, TheScopeFadeCrossFadesItsClipOnFadeIn) {
    eng::GameObject* scope = w.find_with_tag(eng::Name("fade"));
    ASSERT_NE(scope, nullptr);
    auto* clips = scope->get_component<eng::Animation>();
    ASSERT_NE(clips, nullptr);
    EXPECT_FALSE(clips->is_playing());
    w.send_to_tagged(eng::Name("fade"), eng::Name("fade_in"));
    r.step(1);
    EXPECT_TRUE(clips->is_playing(eng::Name("scope_fade")));
}

}  // namespace

// Built without the prefab so that both components lack their parts. The calls are repeated on
// purpose: each component may complain once, however often it is asked to fade.
TEST(FadeBrokenContent, MissingPartsGiveOneWarningAndNoFade) {
    fxtest::EffectsScene s;
    eng::GameObject& o = s.w.create_object("Fade");
    auto& manager = o.add_component<FadeManager>();
    auto& trigger = o.add_component<fade>();  // no clip player, no clip name
    s.r.step(1);
    manager.Fade_In_Out();
    manager.FadeIn();
    trigger.fade_in();
    trigger.fade_in();
    s.r.step(10);
    EXPECT_EQ(manager.opacity(), 0.0f);
    EXPECT_EQ(s.r.log().count_containing("FadeManager on Fade: no fadeImage"), 1);
    EXPECT_EQ(s.r.log().count_containing("fade on Fade: no clip player"), 1);
}
