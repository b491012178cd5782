// Weapon slots switched with the number keys (at once, after the put-away, a
// key of the weapon already out, two keys in a row), the muzzle effects, the
// battle sound player and the self-removing helpers.
#include <gtest/gtest.h>

#include "assault_rig.h"
#include "engine/audio/audio_system.h"
#include "engine/log.h"
#include "engine/random.h"
#include "game/assault/muzzle_flash.h"
#include "game/assault/play_fx.h"
#include "game/common/sound_and_menu_settings.h"

namespace {

// Both weapons are looked up by path while they are switched off. The pointers stay usable through
// a test because putting a weapon away deactivates its object and doesn't destroy it.
struct Slots : ::testing::Test, test::AssaultRig {
    eng::GameObject* rifle = nullptr;
    eng::GameObject* shotgun = nullptr;
    void SetUp() override {
        kit();
        r.step(1);
        rifle = &object("AssaultRifle");
        shotgun = &object("AssaultShotgun");
    }
};

// Warnings and errors are gathered into one string, so a failure prints what was said and not just
// how many entries there were.
TEST_F(Slots, TheKitLoadsCleanAndBothWeaponsWaitSwitchedOff) {
    EXPECT_FALSE(rifle->active_self());
    EXPECT_FALSE(shotgun->active_self());
    std::string said;
    for (const eng::LogEntry& e : r.log().entries())
        if (e.level != eng::LogLevel::info) said += e.text + "\n";
    EXPECT_EQ(said, "");
}

// With nothing to put away there is no half-second wait, so a single frame after the press is
// enough.
TEST_F(Slots, WithNoWeaponOutTheChosenOneComesOutInTheSameFrame) {
    in.press_key(eng::Key::num2);
    r.step(1);
    EXPECT_TRUE(shotgun->active_self());
    EXPECT_FALSE(rifle->active_self());
}

// The checks bracket the half second. After the press, one frame and 0.45 s make about 0.47 s,
// when neither weapon is out; 0.1 s more passes 0.5 s and the shotgun is there. It comes out with
// its full magazine of 8.
TEST_F(Slots, WithAWeaponOutTheChosenOneFollowsHalfASecondLaterAndTheOldOneIsPutAway) {
    key(eng::Key::num1);
    r.step_seconds(0.6);
    ASSERT_TRUE(rifle->active_self());
    in.press_key(eng::Key::num2);
    r.step(1);
    in.release_key(eng::Key::num2);
    r.step_seconds(0.45);
    EXPECT_FALSE(shotgun->active_self());
    EXPECT_FALSE(rifle->active_self());  // its put-away clip switched it off
    r.step_seconds(0.1);
    EXPECT_TRUE(shotgun->active_self());
    EXPECT_EQ(shotgun->get_component<Gun_Controller>()->clip, 8);
}

// The second spent waiting outlasts the half-second switch, so a put-away wrongly begun by either
// key would have ended with the rifle off.
TEST_F(Slots, TheKeyOfTheWeaponAlreadyOutOrOfAnEmptySlotKeepsItOut) {
    key(eng::Key::num1);
    r.step_seconds(0.6);
    key(eng::Key::num1);
    key(eng::Key::num5);
    r.step_seconds(1.0);
    EXPECT_TRUE(rifle->active_self());
    EXPECT_TRUE(r.log().contains("weapon slot 5 is empty"));
}

// The second key comes two frames after the first, well inside the half second. It must replace
// the waiting choice, even though it names the weapon that was out when the switching began;
// otherwise the rifle would still appear.
TEST_F(Slots, TwoKeysInARowBringOutOnlyTheLastChoice) {
    key(eng::Key::num2);
    r.step_seconds(0.6);
    key(eng::Key::num1);
    key(eng::Key::num2);  // changes its mind while the rifle still waits
    r.step_seconds(1.0);
    EXPECT_FALSE(rifle->active_self());
    EXPECT_TRUE(shotgun->active_self());
}

// Key 3 brings out neither of the kit's weapons, so it is the key press that removes the hint, not
// a weapon coming out.
TEST_F(Slots, TheHintTextGoesOnceANumberKeyIsPressed) {
    EXPECT_NE(w.find("AssaultKit/ChooseHint"), nullptr);
    key(eng::Key::num3);
    EXPECT_EQ(w.find("AssaultKit/ChooseHint"), nullptr);
}

TEST_F(Slots, ASingleShotShowsTheFlashesForAMomentAndEndsAllTheirFlickers) {
    key(eng::Key::num1);
    r.step_seconds(0.6);
    Gun_Controller& g = *rifle->get_component<Gun_Controller>();
    eng::GameObject& flash = object("AssaultRifle/Muzzle/Flash1");
    // The counters are read after the flash has been switched off; the component stays in place on
    // the inactive object.
    const MuzzleFlashSpinFromZero& flicker = *flash.get_component<MuzzleFlashSpinFromZero>();
    ASSERT_FALSE(flash.active_self());
    // The routine runs at once up to its first wait, which is why the flash and its light are
    // already on before any frame is stepped.
    g.start_routine(g.AddSingleFireEffects());
    EXPECT_TRUE(flash.active_self());
    EXPECT_TRUE(object("AssaultRifle/Muzzle/FlashLight").active_self());
    r.step(4);
    EXPECT_FALSE(flash.active_self());
    EXPECT_EQ(flicker.flickers_started(), 3);  // one per frame it was shown, at 60 frames a second
    // Switching the flash off must end its flickers too. One left running would add to those
    // started by the next shot.
    EXPECT_EQ(flicker.live_flickers(), 0);
}

// Muting must not change the random sequence. The muted killed sound still uses up one draw and
// the click uses none, so seeding with 7 again and making one draw by hand must lead to the same
// next number. If the muted call skipped its draw, the two values would come from different places
// in the sequence.
TEST(PlayFXSounds, SilentAtSoundVolumeZeroYetThePlayerKilledDrawStillHappens) {
    test::AssaultRig rig;
    rig.kit();
    rig.r.step(1);
    PlayFX& fx = *rig.w.find("AssaultKit/BattleSounds")->get_component<PlayFX>();
    eng::RecordingBackend& rec = *eng::audio().recording();
    // The recorder belongs to the audio system, so anything played while the kit was set up has to
    // be cleared before plays are counted.
    rec.clear();
    SoundAndMenuSettings::sound_volume = 0.0f;
    eng::random_seed(7);
    fx.play_player_killed_sound();
    fx.play_click_sound();
    const int after_mute = eng::random_range(0, 1000);
    EXPECT_TRUE(rec.plays().empty());
    eng::random_seed(7);
    (void)eng::random_range(0, 2);
    EXPECT_EQ(eng::random_range(0, 1000), after_mute);

    // At full volume the click is recorded at 0.3, its own scale. The volume is a static that
    // outlives this test, so it also matters that it ends at full.
    SoundAndMenuSettings::sound_volume = 1.0f;
    fx.play_click_sound();
    ASSERT_EQ(rec.plays().size(), 1u);
    EXPECT_EQ(rec.plays()[0].clip.str(), "clip:assault/switch");
    EXPECT_FLOAT_EQ(rec.plays()[0].volume, 0.3f);
}

// An empty list has no clip to pick, so the call has to report it and stop before choosing one.
TEST(PlayFXSounds, AnEmptyPlayerKilledListIsReportedAndPlaysNothing) {
    test::AssaultRig rig;
    eng::GameObject& o = rig.w.create_object("Fx");
    o.add_component<eng::AudioSource>();
    PlayFX& fx = o.add_component<PlayFX>();
    eng::audio().recording()->clear();
    fx.play_player_killed_sound();
    EXPECT_TRUE(eng::audio().recording()->plays().empty());
    EXPECT_TRUE(rig.r.log().contains("player_killed has no clips"));
}

// The casing is seen at 1.9 s and gone by 2.1 s, which puts its lifetime at about 2 s. A change to
// the prefab's lifetime has to move both steps.
TEST(SelfRemoval, ACasingGoesAfterItsLifetime) {
    test::AssaultRig rig;
    rig.w.instantiate(rig.w.load_prefab("prefab:assault/spent_casing"));
    rig.r.step_seconds(1.9);
    EXPECT_NE(rig.w.find("SpentCasing"), nullptr);
    rig.r.step_seconds(0.2);
    EXPECT_EQ(rig.w.find("SpentCasing"), nullptr);
}

}  // namespace
