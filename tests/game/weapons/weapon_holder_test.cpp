// WeaponHolder and FPSInputController on the real rig: the selected weapon in the
// hand, switching and its bounds, the tutorial hooks, hiding the weapon, and the
// HUD's zoom slider and fire button reaching the current weapon.
#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/ui/slider.h"
#include "game/player/fps_controller.h"
#include "game/weapons/fps_input_controller.h"
#include "weapons_rig.h"

namespace {

using test::WeaponRange;

// Fixture that is also the range, so a test calls build, gun() and holder directly and gets a
// fresh runner and world each time. active() gives one flag per entry of Guns, in list order, from
// the weapon object's own switch, whatever its parents' state.
struct Holder : ::testing::Test, WeaponRange {
    std::vector<bool> active() const {
        std::vector<bool> out;
        for (const auto& g : holder->Guns) out.push_back(g->game_object().active_self());
        return out;
    }
};

TEST_F(Holder, TheSelectedWeaponIsInTheHandAndEveryWeaponZoomsTheViewCamera) {
    build({.weapon = 2});
    ASSERT_EQ(holder->weapon_count(), 4);
    EXPECT_EQ(active(), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(holder->GunIndex, 2);
    EXPECT_TRUE(gun().SemiAuto);
    for (const auto& g : holder->Guns) EXPECT_EQ(g->NormalCamera.get(), &eng::Camera::main()->game_object());
    EXPECT_TRUE(holder->Guns[0]->is_rocket_launcher);
    EXPECT_TRUE(holder->Guns[3]->is_machine_gun);
}

TEST_F(Holder, SwitchingAndItsBounds) {
    build({.weapon = 1});
    holder->SwitchGun(0);
    EXPECT_EQ(active(), (std::vector<bool>{true, false, false, false}));
    holder->SwitchGun(4);  // beyond the list: every weapon away, the index kept
    EXPECT_EQ(active(), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(holder->GunIndex, 0);
    EXPECT_EQ(r.log().count_containing("no weapon 4"), 1);
    // Sent without an argument, the message steps on from temp: 3 is the last of four weapons, so
    // the next index wraps to 0. With an argument, as further down, it selects that index.
    holder->temp = 3;
    w.send_message(*player, "SwitchGun");  // the next one, wrapping to the launcher
    EXPECT_EQ(holder->GunIndex, 0);
    w.send_message(*player, "SwitchGun", 3);
    EXPECT_EQ(holder->GunIndex, 3);
}

TEST_F(Holder, ADisabledViewCameraKeepsTheWeaponInHand) {
    build({.weapon = 1});
    eng::Camera::main()->set_enabled(false);
    holder->FPScamera->set_enabled(false);
    // The switch is refused as a whole: index and visible weapon both stay at 1, so the two never
    // disagree.
    holder->SwitchGun(2);
    EXPECT_EQ(holder->GunIndex, 1);
    EXPECT_EQ(active(), (std::vector<bool>{false, true, false, false}));
}

TEST_F(Holder, TutorialHooksFireOnceEach) {
    r.store().set_int("tut", 2);
    // Taken before build, so a hook fired while the rig is set up would count towards the single
    // one expected.
    const test::Sent tutorial = test::sent_to_tagged(messages, w, "tutorial");
    build({.weapon = 1});
    holder->SwitchGun(1);
    EXPECT_EQ(tutorial.count("shoot_with_sniper"), 1);
    // Changed after build, so the switch has to read the stored step afresh. Of the two switches
    // that follow, just one may send the hook.
    r.store().set_int("tut", 4);
    holder->SwitchGun(0);
    holder->SwitchGun(1);
    EXPECT_EQ(tutorial.count("shoot_with_rpg"), 1);
}

TEST_F(Holder, HideGunLowersTheScopeAndPutsTheWeaponAway) {
    build({.weapon = 1});
    holder->Zoom();
    ASSERT_TRUE(Gun::Zooming);
    w.send_message(*player, "hide_gun");
    EXPECT_FALSE(Gun::Zooming);
    EXPECT_FALSE(gun().game_object().active_self());
}

TEST_F(Holder, HoldBreathReachesTheCameraController) {
    build({.weapon = 1});
    holder->HoldBreath(0);
    EXPECT_FLOAT_EQ(gun().FPSmotor->breathHolderValtarget, 0.0f);
}

TEST_F(Holder, ASelectedWeaponBeyondTheRigLeavesTheHandEmpty) {
    build({.weapon = 7});
    // Read through holder because gun() dereferences CurrentGun, which is null here. Shoot, Zoom
    // and the frames after them must cope with that null and not log the refusal again.
    EXPECT_EQ(holder->CurrentGun.get(), nullptr);
    holder->Shoot();
    holder->Zoom();
    r.step(10);
    EXPECT_EQ(r.log().count_containing("no weapon 7"), 1);
}

TEST_F(Holder, TheZoomSliderRaisesAndLowersTheScopeWhilePlaying) {
    build({.weapon = 1});
    const test::Sent fade = test::sent_to_tagged(messages, w, "fade");
    eng::GameObject& slider_obj = w.create_object("ZoomSlider");
    eng::Slider& slider = slider_obj.add_component<eng::Slider>();
    FPSInputController& input = *player->get_component<FPSInputController>();
    input.zoom_slider = &slider;
    slider.set_value(0.3f);
    r.step(1);
    EXPECT_TRUE(Gun::Zooming);
    EXPECT_EQ(fade.count("fade_in"), 1);
    slider.set_value(0.05f);
    r.step(1);
    EXPECT_FALSE(Gun::Zooming);
    // The same fade message accompanies raising and lowering, so the count goes from 1 to 2.
    EXPECT_EQ(fade.count("fade_in"), 2);

    w.find_with_tag(eng::Name("ingamegui"))->get_component<InGameGUI>()->Mode = 1;  // paused
    // Above the 0.3 that raised the scope earlier, so only the pause can be keeping it down.
    slider.set_value(0.5f);
    r.step(1);
    EXPECT_FALSE(Gun::Zooming);
}

TEST_F(Holder, TheFireButtonShootsTheWeaponInHand) {
    build({.weapon = 2});
    r.step(20);
    const int clip = gun().Clip;
    w.send_message(*player, "shoot_pressed");
    // No frame runs after the message, so the shot must leave the clip during the send itself.
    EXPECT_EQ(gun().Clip, clip - 1);
}

}  // namespace
