// The assault weapon's ammunition (magazine reloads, automatic and shotgun
// counting, a reload asked twice) and the flags it mirrors onto its animator.
#include <gtest/gtest.h>

#include "assault_rig.h"
#include "engine/ui/draw_list.h"

namespace {

// One row holds the state before a reload and the state expected after it. In each row clip +
// reserve equals clip_after + reserve_after, so a reload moves cartridges and never makes or loses
// them.
struct ReloadCase {
    int magazine, clip, reserve;
    int clip_after, reserve_after;
};

class MagazineReload : public ::testing::TestWithParam<ReloadCase> {};

// The two time steps bracket the wait: nothing may have moved 1.4 s after AddAmmo, and the whole
// refill must be done by 1.6 s. A change to the reload time has to move both numbers. The clip is
// set after bare_gun has run its first frame, so start-up code can't overwrite it.
TEST_P(MagazineReload, RefillsFromTheReserveOnlyAfterTheWait) {
    test::AssaultRig rig;
    const ReloadCase c = GetParam();
    Gun_Controller& g = rig.bare_gun(c.magazine, c.reserve);
    g.clip = c.clip;
    g.AddAmmo();
    rig.r.step_seconds(1.4);
    EXPECT_EQ(g.clip, c.clip);
    EXPECT_EQ(g.AmmoReserve, c.reserve);
    rig.r.step_seconds(0.2);
    EXPECT_EQ(g.clip, c.clip_after);
    EXPECT_EQ(g.AmmoReserve, c.reserve_after);
}

// What moves is the smaller of the room in the magazine and the reserve. With 12 of 30 loaded
// there is room for 18: a reserve of 50 drops to 32, while a reserve of 10 is used up and fills
// only to 22. An empty magazine takes all 30, and a full one leaves the reserve of 5 alone.
INSTANTIATE_TEST_SUITE_P(Cases, MagazineReload,
                         ::testing::Values(ReloadCase{30, 12, 50, 30, 32}, ReloadCase{30, 12, 10, 22, 0},
                                           ReloadCase{30, 0, 90, 30, 60}, ReloadCase{30, 30, 5, 30, 5}));

// The refill is worked out when the wait ends, not when it is asked for. At the end the clip holds
// 10, so 20 cartridges leave the reserve of 50 and 30 stay. An amount fixed at the first request
// would have been 18, ending at 28 and 32.
TEST(AssaultAmmo, AReloadAskedTwiceOrShotsDuringTheWaitNeitherCreateNorLoseCartridges) {
    test::AssaultRig rig;
    Gun_Controller& g = rig.bare_gun(30, 50);
    g.clip = 12;
    g.AddAmmo();
    rig.r.step_seconds(0.5);
    g.AddAmmo();  // a second clip event while the first waits
    g.clip = 10;  // two shots fired meanwhile
    rig.r.step_seconds(1.5);
    EXPECT_EQ(g.clip, 30);
    EXPECT_EQ(g.AmmoReserve, 30);  // 10 + 50 = 30 + 30 cartridges in all
    // Long enough for a reload left over from the second request to run out, so the reserve must
    // still be unchanged.
    rig.r.step_seconds(2.0);
    EXPECT_EQ(g.AmmoReserve, 30);
}

// A weapon put away while its magazine waits to be filled must reload when it is out again:
// the wait dies with the switching off and must not stay pending for good.
TEST(AssaultAmmo, AReloadCutShortByPuttingTheWeaponAwayLeavesItAbleToReloadLater) {
    test::AssaultRig rig;
    Gun_Controller& g = rig.bare_gun(30, 50);
    g.clip = 0;
    g.AddAmmo();
    rig.r.step_seconds(0.5);
    g.Deactivation();  // the end of the put-away clip
    rig.r.step(1);
    EXPECT_FALSE(g.reload_pending());
    g.game_object().set_active(true);
    // Longer than the full wait, so a refill that had survived the switching off would show up
    // here.
    rig.r.step_seconds(2.0);
    EXPECT_EQ(g.clip, 0);  // that reload was lost
    g.AddAmmo();
    // Just past the wait: the new request fills all 30 from the untouched reserve of 50, leaving
    // 20.
    rig.r.step_seconds(1.6);
    EXPECT_EQ(g.clip, 30);
    EXPECT_EQ(g.AmmoReserve, 20);
}

// Counts made with the button up take nothing. Once it is held, five counts make two full pairs,
// so the clip goes from 30 to 28 and the odd fifth count costs nothing. SingleFireAmmoCounter
// takes a cartridge on each call, hence 27.
TEST(AssaultAmmo, AutomaticFireTakesOneCartridgePerTwoCountsAndOnlyWhileHeld) {
    test::AssaultRig rig;
    Gun_Controller& g = rig.bare_gun(30, 0);
    for (int i = 0; i < 4; ++i) g.AutoFireAmmoCounter();
    EXPECT_EQ(g.clip, 30);  // button not held
    rig.in.press_button(eng::PointerButton::left);
    rig.r.step(1);
    for (int i = 0; i < 5; ++i) g.AutoFireAmmoCounter();
    EXPECT_EQ(g.clip, 28);
    g.SingleFireAmmoCounter();
    EXPECT_EQ(g.clip, 27);
}

// Each AddShotgunAmmo call moves one shell. The second call empties the reserve while the magazine
// still has room, 7 of 8, so it is the reserve that ends the loop here: ReloadLoop drops and
// EndReload rises in that same call, with no frame in between.
TEST(AssaultAmmo, ShotgunShellsComeFromTheReserveAndTheLoopEndsWhenItRunsOut) {
    test::AssaultRig rig;
    Gun_Controller& g = rig.bare_gun(8, 2);
    g.clip = 5;
    g.PlayReloadLoop();
    g.AddShotgunAmmo();
    EXPECT_EQ(g.clip, 6);
    EXPECT_EQ(g.AmmoReserve, 1);
    EXPECT_TRUE(g.ReloadLoop);
    g.AddShotgunAmmo();
    EXPECT_EQ(g.clip, 7);
    EXPECT_EQ(g.AmmoReserve, 0);
    EXPECT_FALSE(g.ReloadLoop);
    EXPECT_TRUE(g.EndReload);
    g.AddShotgunAmmo();  // a late clip event adds nothing
    EXPECT_EQ(g.clip, 7);
}

// bare_gun writes the numbers before it runs the first frame, so by the time it returns the weapon
// has already checked them.
TEST(AssaultAmmo, NegativeAmmunitionFromTheEditorIsReportedAndTakenAsEmpty) {
    test::AssaultRig rig;
    Gun_Controller& g = rig.bare_gun(-5, -1);
    EXPECT_EQ(g.AmmoQuantity, 0);
    EXPECT_EQ(g.AmmoReserve, 0);
    EXPECT_TRUE(rig.r.log().contains("AmmoQuantity -5 is below 0"));
}

// Both ways into a reload are covered: the key leaves Reload down, and a Reload flag raised
// directly is taken down again on the next frame.
TEST(AssaultFlags, WithAnEmptyReserveRDoesNothingAndTheWeaponStaysIdle) {
    test::AssaultRig rig;
    Gun_Controller& g = rig.bare_gun(30, 0);
    g.clip = 10;
    rig.key(eng::Key::r);
    EXPECT_FALSE(g.Reload);
    EXPECT_TRUE(g.Idle);
    g.Reload = true;
    rig.r.step(1);
    EXPECT_FALSE(g.Reload);
}

// Runs the real kit with the rifle out. The weapons start switched off, so the rifle has to be
// chosen with its number key, and the tests need the select clip finished before they look at
// Idle.
struct KitFixture : ::testing::Test, test::AssaultRig {
    Gun_Controller* rifle = nullptr;
    void SetUp() override {
        kit();
        r.step(1);
        key(eng::Key::num1);
        rifle = &gun("AssaultRifle");
        r.step_seconds(0.5);  // the select clip ends
    }
    // Reads the animator itself, so the checks see what was mirrored onto it and not just the
    // controller's fields. A bare_gun has no animator, so this works only with the kit.
    eng::Animator& anim() { return *rifle->animator.get(); }
};

// Cartridges are counted by events in the fire clip, so the exact number depends on the clip's
// timing. The test therefore accepts a loose range, from 1 to 9 cartridges gone in half a second.
TEST_F(KitFixture, HoldingThePrimaryButtonFiresAndMirrorsFireOntoTheAnimator) {
    ASSERT_TRUE(rifle->game_object().active_self());
    EXPECT_TRUE(anim().get_bool("Idle"));
    in.press_button(eng::PointerButton::left);
    r.step_seconds(0.5);
    EXPECT_TRUE(rifle->Fire);
    EXPECT_TRUE(anim().get_bool("Fire"));
    EXPECT_FALSE(anim().get_bool("Idle"));
    EXPECT_LT(rifle->clip, 30);  // the fire clip's counter events took cartridges
    EXPECT_GT(rifle->clip, 20);
    in.release_button(eng::PointerButton::left);
    r.step(2);
    EXPECT_TRUE(anim().get_bool("Idle"));
    EXPECT_FALSE(anim().get_bool("Fire"));
}

// ZoomIdle and Idle exclude each other: one frame after the button goes down or up, the two flags
// have changed places.
TEST_F(KitFixture, TheSecondaryButtonZoomsAndHidesTheCrosshair) {
    in.press_button(eng::PointerButton::right);
    r.step(1);
    EXPECT_TRUE(anim().get_bool("ZoomIdle"));
    EXPECT_FALSE(anim().get_bool("Idle"));
    EXPECT_FALSE(object("AssaultRifle/Overlay/Crosshair").active_self());
    in.release_button(eng::PointerButton::right);
    r.step(1);
    EXPECT_FALSE(anim().get_bool("ZoomIdle"));
    EXPECT_TRUE(anim().get_bool("Idle"));
}

// The reserve of 90 comes from the kit prefab, so changing it there changes the text expected
// here. The frame after setting the clip is needed to draw the label again with the new number.
TEST_F(KitFixture, TheAmmunitionLabelShowsMagazineAndReserve) {
    rifle->clip = 17;
    r.step(1);
    bool found = false;
    // The label must be drawn as one text command holding both numbers, since the match is on the
    // whole string.
    for (const eng::DrawCommand& c : eng::immediate_gui().commands())
        if (c.kind == eng::DrawCommand::Kind::text && c.text == "17/90") found = true;
    EXPECT_TRUE(found);
}

}  // namespace
