// The player's weapons are heard: each one's shot, impact, bolt cycle, reload and
// empty click play its own generated clips, and all of them obey the sound setting
// (its volume, mute, and off).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/audio/audio_system.h"
#include "game/common/sound_and_menu_settings.h"
#include "weapons_rig.h"

namespace {

// The rig with what the recording backend heard.
struct SoundRange : test::WeaponRange {
    eng::RecordingBackend& rec() { return *eng::audio().recording(); }
    int plays_of(const std::string& clip) {
        int n = 0;
        for (const eng::PlayRecord& p : rec().plays()) n += p.clip.path == clip ? 1 : 0;
        return n;
    }
    const eng::PlayRecord* last_of(const std::string& clip) {
        const eng::PlayRecord* found = nullptr;
        for (const eng::PlayRecord& p : rec().plays())
            if (p.clip.path == clip) found = &p;
        return found;
    }
};

struct WeaponSounds : ::testing::Test, SoundRange {};

TEST_F(WeaponSounds, EveryWeaponHasAllItsClipsAndTheyExist) {
    build({.weapon = 1});
    ASSERT_EQ(holder->weapon_count(), 4);
    for (const auto& g : holder->Guns) {
        SCOPED_TRACE(g->game_object().name());
        for (const eng::AssetId* clip : {&g->SoundGunFire, &g->SoundBoltStart, &g->SoundBoltEnd, &g->SoundReloadStart,
                                         &g->SoundEmpty, &g->SoundImpact}) {
            ASSERT_FALSE(clip->empty());
            EXPECT_TRUE(std::filesystem::exists(std::string(MM_SOURCE_ASSETS) + "/audio/" + clip->path + ".wav"))
                << clip->path;
        }
    }
}

TEST_F(WeaponSounds, AShotSoundsAndItsImpactTooEachWeaponItsOwn) {
    struct Case {
        int weapon;
        const char* folder;
    };
    for (const Case& c : {Case{1, "bolt_rifle"}, Case{2, "semi_rifle"}, Case{3, "machine_gun"}}) {
        SCOPED_TRACE(c.folder);
        SoundRange t;
        t.build({.weapon = c.weapon});
        t.target("wood", 30.0f);
        t.r.step(2);
        ASSERT_TRUE(t.shoot_when_ready());
        const std::string dir = std::string("weapons/") + c.folder + "/";
        EXPECT_EQ(t.plays_of(dir + "fire"), 1);
        ASSERT_EQ(t.plays_of(dir + "impact"), 1);
        EXPECT_FLOAT_EQ(t.last_of(dir + "impact")->volume, Gun::impact_volume);
    }
}

TEST_F(WeaponSounds, TheBoltCycleAndTheReloadAreHeard) {
    build({.weapon = 1});
    r.step(2);
    gun().AmmoIn = 1;  // the last round in the chamber: a bolt cycle follows the shot
    ASSERT_TRUE(shoot_when_ready());
    ASSERT_TRUE(r.step_until([&] { return plays_of("weapons/bolt_rifle/bolt_end") > 0; }, 600));
    EXPECT_EQ(plays_of("weapons/bolt_rifle/bolt_start"), 1);
    gun().Reload();
    ASSERT_TRUE(r.step_until([&] { return plays_of("weapons/bolt_rifle/reload") > 0; }, 600));
    EXPECT_EQ(plays_of("weapons/bolt_rifle/empty"), 0);  // a reload under way is not an empty weapon
}

TEST_F(WeaponSounds, AnEmptyLauncherClicksOncePerIntervalWhileTheButtonIsHeld) {
    build({.weapon = 0, .rockets = 0});
    r.step(2);
    for (int i = 0; i < 60; ++i) {  // a second of the held fire button
        gun().Shoot();
        r.step(1);
    }
    EXPECT_EQ(plays_of("weapons/launcher/empty"), 2);
    EXPECT_EQ(plays_of("weapons/launcher/fire"), 0);
}

TEST_F(WeaponSounds, TheSoundSettingRulesEveryWeaponSound) {
    struct Case {
        const char* name;
        float stored_volume;
        bool muted;
        int plays;
        float volume;
    };
    for (const Case& c : {Case{"full", 1.0f, false, 1, 1.0f}, Case{"half", 0.5f, false, 1, 0.5f},
                          Case{"off", 0.0f, false, 0, 0.0f}, Case{"muted", 1.0f, true, 0, 0.0f}}) {
        SCOPED_TRACE(c.name);
        SoundRange t;
        t.r.store().set_float("sound_value", c.stored_volume);  // the main camera keeps the setting from it
        SoundAndMenuSettings::isSoundMute = c.muted;
        t.build({.weapon = 2});
        t.target("wood", 30.0f);
        t.r.step(2);
        ASSERT_TRUE(t.shoot_when_ready());
        EXPECT_EQ(t.plays_of("weapons/semi_rifle/fire"), c.plays);
        if (c.plays > 0) {
            EXPECT_FLOAT_EQ(t.last_of("weapons/semi_rifle/fire")->volume, c.volume);
            EXPECT_FLOAT_EQ(t.last_of("weapons/semi_rifle/impact")->volume, c.volume * Gun::impact_volume);
        }
        SoundAndMenuSettings::isSoundMute = false;
    }
}

}  // namespace
