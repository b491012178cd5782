// The fly-in insertion with the real rig prefab: outside a fly-in mission the
// controller steps aside at once; in one the rig lands, hands the player over, and
// the gun and HUD come back 2 s after the fade is opaque, with the parachute gone.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/graphic.h"
#include "game/effects/fade_manager.h"
#include "game/effects/hide_mesh.h"
#include "game/common/array_start_pos.h"
#include "game/player/scripted/fly_manager.h"
#include "game/player/scripted/towards_target.h"
#include "scripted_fixture.h"

namespace {

// The player waits at (50, 0, 50), far from the landing target at the origin, so taking over the
// rig's pose is a clear jump. The log is declared before the two records of sent messages, which
// read from it.
struct FlyIn : ::testing::Test {
    eng::Runner r;
    eng::World& w = r.world();
    eng::MessageLog messages{w};
    test::Sent hud = stest::followed_at(messages, w, "Hud", "ingamegui");
    eng::GameObject& player = stest::object_at(w, "Player", "Player", eng::Vec3(50, 0, 50));
    test::Sent player_probe = test::sent_to(messages, player);
    eng::GameObject& main_cam = stest::object_at(w, "Main Camera", "MainCamera", eng::Vec3(50, 1.6f, 50), &player);
    eng::GameObject& fade_obj = stest::object_at(w, "Fade", "fade_manager", eng::Vec3(0));
    eng::Image& fade_image = fade_obj.add_component<eng::Image>();
    eng::GameObject& manager_obj = stest::object_at(w, "FlyManager", "fly_manager", eng::Vec3(0));
    FlyManager* manager = nullptr;

    // Starts HideMesh disabled and the fade fully clear, so that any change seen later was made
    // during the fly-in. The rig begins 30 units from the target. The manager is added last, when
    // the objects it works with exist.
    void build(bool fly_level) {
        main_cam.add_component<eng::Camera>();
        player.add_component<HideMesh>().set_enabled(false);
        fade_image.color = eng::Color{0, 0, 0, 0};
        auto& fade = fade_obj.add_component<FadeManager>();
        fade.fadeImage = &fade_image;
        eng::GameObject& env = stest::object_at(w, "Env", "env", eng::Vec3(0));
        env.add_component<array_start_pos>().isFlyLevel = fly_level;
        stest::object_at(w, "LandingTarget", "fly_target", eng::Vec3(0, 0, 0));
        w.instantiate(w.load_prefab("prefab:player/scripted/fly_rig"), eng::Vec3(0, 0, -30), eng::quat_identity);
        manager = &manager_obj.add_component<FlyManager>();
        manager->Camera_Main = main_cam.ref();
    }
    // Looked up afresh on each call and not stored, because the rig is destroyed at the hand-over;
    // null is then the expected answer.
    TowardsTarget* rig() {
        eng::GameObject* o = w.find_with_tag(eng::Name("player_fly"));
        return o ? o->get_component<TowardsTarget>() : nullptr;
    }
};

TEST_F(FlyIn, OutsideAFlyInMissionTheControllerStepsAsideAndShowsTheAimButton) {
    build(false);
    r.step();
    EXPECT_EQ(hud.count("show_aim_button"), 1);
    EXPECT_EQ(hud.count("disable_para_objs"), 0);
    // The controller switches off its own object, so it does no work in later frames.
    EXPECT_FALSE(manager_obj.active_self());
    ASSERT_NE(rig(), nullptr);
    // The rig is still in the world here but must not be flying.
    EXPECT_FALSE(rig()->flag);
    EXPECT_FALSE(player.get_component<HideMesh>()->enabled());
}

TEST_F(FlyIn, TheRigLandsHandsOverAndTheGunReturnsTwoSecondsAfterTheFadeIsOpaque) {
    build(true);
    r.step();
    EXPECT_EQ(hud.count("disable_para_objs"), 1);
    EXPECT_EQ(hud.count("show_aim_button"), 0);
    EXPECT_TRUE(player.get_component<HideMesh>()->enabled());
    ASSERT_NE(rig(), nullptr);
    EXPECT_TRUE(rig()->flag);
    EXPECT_EQ(manager->fly_target, eng::ObjectRef(w.find_with_tag(eng::Name("fly_target"))));

    // Landing: within 1 unit of the target the rig stops flying and drops the parachute.
    ASSERT_TRUE(r.step_until([&] { return !rig()->flag; }, 60 * 10));
    // Kept by value, because the rig is gone by the time the player's position is compared with
    // it.
    const eng::Vec3 landed = rig()->transform().position();
    EXPECT_LE(eng::distance(landed, eng::Vec3(0)), TowardsTarget::landing_distance);
    eng::GameObject* chute = w.find_with_tag(eng::Name("parachute"));
    ASSERT_NE(chute, nullptr);
    // No longer kinematic, so physics moves the parachute from here on.
    EXPECT_FALSE(chute->get_component<eng::Rigidbody>()->is_kinematic);
    EXPECT_TRUE(manager->f_button);
    // Landing alone does not bring the player's mesh back; that belongs to the hand-over.
    EXPECT_EQ(player_probe.count("show_mesh"), 0);

    // Hand-over one second later: the player takes the rig's pose, the rig is gone.
    r.step_seconds(1.05);
    EXPECT_EQ(rig(), nullptr);
    EXPECT_LT(eng::distance(player.transform().position(), landed), 1e-3f);
    // The parachute must be detached before the rig is destroyed, or it would go with its parent;
    // it is needed until the gun returns.
    EXPECT_EQ(chute->transform().parent(), nullptr);
    EXPECT_EQ(hud.count("show_aim_button"), 1);
    EXPECT_EQ(player_probe.count("show_mesh"), 1);
    EXPECT_TRUE(manager->camera_bool);

    // The fade covers the screen at 0.5 per second; the gun waits 2 s more.
    ASSERT_TRUE(r.step_until([&] { return fade_image.color.a == 1.0f; }, 60 * 4));
    // One more frame, so that the manager has seen the opaque image even if it ran before the fade
    // did.
    r.step();
    EXPECT_FALSE(manager->camera_bool);
    // The two waits enclose the 2 s mark: with the extra frame about 1.92 s have passed here and
    // nothing may have come back, and 0.2 s later, at about 2.12 s, everything must have.
    r.step_seconds(1.9);
    EXPECT_EQ(player_probe.count("ShowGun"), 0);
    EXPECT_EQ(hud.count("enable_para_objs"), 0);
    EXPECT_NE(w.find_with_tag(eng::Name("parachute")), nullptr);
    r.step_seconds(0.2);
    EXPECT_EQ(player_probe.count("ShowGun"), 1);
    EXPECT_EQ(hud.count("enable_para_objs"), 1);
    EXPECT_EQ(w.find_with_tag(eng::Name("parachute")), nullptr);
    r.step_seconds(0.5);
    EXPECT_LT(fade_image.color.a, 1.0f);  // fading out again
}

TEST_F(FlyIn, DirectionInputsEaseToFullAndTheFirstHeldDirectionWins) {
    build(true);
    r.step();
    EXPECT_TRUE(manager->w_button);
    manager->press_d_button();  // dropped while w eases
    // With the first step this makes 100 frames. At 0.01 a frame v goes from 0 to 1, and w is
    // released when it gets there.
    r.step(99);
    EXPECT_FALSE(manager->d_button);
    EXPECT_FALSE(manager->w_button);
    // Rounded to hundredths, since a hundred small additions need not give exactly 1.
    EXPECT_FLOAT_EQ(std::round(manager->v * 100.0f) / 100.0f, 1.0f);
    manager->press_a_button();
    // Both axes ease at the same rate: 50 frames take h from 0 to -0.5 and let v fall back from 1
    // to 0.5.
    r.step(50);
    EXPECT_NEAR(manager->h, -0.5f, 1e-3f);
    EXPECT_NEAR(manager->v, 0.5f, 1e-3f);
    // This input cuts both axes to exactly zero at once, with no easing and no step needed.
    manager->press_f_button();
    EXPECT_EQ(manager->v, 0.0f);
    EXPECT_EQ(manager->h, 0.0f);
}

TEST_F(FlyIn, WithoutAFadeImageTheLandingStillEndsWithTheGunShown) {
    build(true);
    // Taken away before the first step. The return of the gun normally waits for an opaque image,
    // which can never come now, so the sequence has to get past that wait by itself.
    fade_obj.get_component<FadeManager>()->fadeImage = nullptr;
    r.step();
    ASSERT_TRUE(r.step_until([&] { return player_probe.count("ShowGun") == 1; }, 60 * 12));
    EXPECT_TRUE(r.log().contains("FlyManager: no fade image"));
    EXPECT_EQ(hud.count("enable_para_objs"), 1);
}

}  // namespace
