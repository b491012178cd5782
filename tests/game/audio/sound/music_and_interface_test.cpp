// The mission music and its single switch to the alarm track, the interface
// sounds on the main camera, and sources that follow the stored volumes.
#include <gtest/gtest.h>

#include "engine/describe.h"
#include "engine/log.h"
#include "game/audio/audio_pause.h"
#include "game/audio/ingame_music.h"
#include "game/audio/play_fx.h"
#include "game/enemies/enemy_alarm_manager.h"
#include "game/menus/menu_common.h"
#include "game/common/sound_and_menu_settings.h"
#include "sound_rig.h"

namespace {

using test::SoundRig;

// The switch goes one way and happens once. The second message comes 3 s after the first, and a
// restarted track would show as a second battle_alarm entry in the record; there must be just one,
// looping and still playing.
TEST_F(SoundRig, MusicStartsCalmAndSwitchesToTheAlarmTrackOnce) {
    ASSERT_EQ(times_of("music/").size(), 1u);
    EXPECT_EQ(rec.plays()[0].clip.path, "music/battle_calm");
    EXPECT_TRUE(rec.plays()[0].loop);
    EXPECT_FALSE(ingame_music::is_alarm);

    music->send_message(eng::Name("change_music"), 2);  // the rifle sends an argument; it is ignored
    r.step_seconds(3.0);
    music->send_message(eng::Name("change_music"));
    EXPECT_EQ(times_of("music/battle_alarm").size(), 1u);
    EXPECT_TRUE(rec.plays().back().loop);
    EXPECT_TRUE(music_source().is_playing());
    EXPECT_TRUE(ingame_music::is_alarm);
    EXPECT_TRUE(mission_alarm::music_alarmed());  // the soldiers' damage code will not send it again
}

// is_alarm is static, so it outlives the scene that set it and is still true when the menu loads.
// The new music player must clear it as it starts. The last message then shows that the alarm
// switch works again for the new player. From the load on, the test uses only the new object.
TEST_F(SoundRig, ANewMissionsMusicStartsCalmAgain) {
    music->send_message(eng::Name("change_music"));
    ASSERT_TRUE(ingame_music::is_alarm);
    ASSERT_TRUE(r.load("main_menu"));
    eng::GameObject* next = r.world().instantiate(r.world().load_prefab("audio/music_player"));
    r.step();
    EXPECT_FALSE(ingame_music::is_alarm);
    next->send_message(eng::Name("change_music"));
    EXPECT_EQ(rec.plays().back().clip.path, "music/battle_alarm");
}

// The values go straight into the store with no call to the audio code, so the sources must pick
// them up by themselves. music_value drives the music and sound_value the voice, and each also
// updates its static in SoundAndMenuSettings.
TEST_F(SoundRig, SourcesFollowTheStoredVolumesOnTheNextFrame) {
    r.store().set_float("music_value", 0.25f);
    r.store().set_float("sound_value", 0.6f);
    r.step();
    EXPECT_FLOAT_EQ(music_source().volume, 0.25f);
    EXPECT_FLOAT_EQ(SoundAndMenuSettings::music_volume, 0.25f);
    EXPECT_FLOAT_EQ(voice_object->get_component<eng::AudioSource>()->volume, 0.6f);
    EXPECT_FLOAT_EQ(SoundAndMenuSettings::sound_volume, 0.6f);

    // A second change shows that the store is read again later and not just when the source
    // starts.
    r.store().set_float("music_value", 0.9f);  // changed on the pause screen
    r.step();
    EXPECT_FLOAT_EQ(music_source().volume, 0.9f);
}

// Each row gets its own runner, so the store and the log start fresh and the warning count belongs
// to that row alone.
TEST(StoredVolume, MissingKeysReadAsFullAndBadValuesAreClampedWithOneWarning) {
    struct Case {
        bool has_key;
        float stored;
        float expected;
        int warnings;
    };
    // With no key the volume is 1 and nothing is logged, since a player who never set it has done
    // nothing wrong. 7 is cut to 1 and -2 to 0, each with a warning, while 0.5 passes through
    // unchanged.
    for (const Case& c : {Case{false, 0.0f, 1.0f, 0}, Case{true, 7.0f, 1.0f, 1}, Case{true, -2.0f, 0.0f, 1},
                          Case{true, 0.5f, 0.5f, 0}}) {
        eng::Runner r;
        if (c.has_key) r.store().set_float("sound_value", c.stored);
        eng::GameObject& o = r.world().create_object("Fx");
        auto& source = o.add_component<eng::AudioSource>();
        o.add_component<StoredVolumeKeeper>();
        // Five frames give a bad value several chances to be reported, yet the count must stay at
        // one.
        r.step(5);
        EXPECT_FLOAT_EQ(source.volume, c.expected) << c.stored;
        EXPECT_FLOAT_EQ(SoundAndMenuSettings::sound_volume, c.expected) << c.stored;
        EXPECT_EQ(r.log().count_containing("outside 0..1"), c.warnings) << c.stored;
    }
}

// The main camera with its interface sounds, as a scene would set it up.
struct Camera : ::testing::Test {
    // Members are built in the order they are written. The runner has to come first, because cam
    // is created in its world and source and fx are added to cam.
    eng::Runner r;
    eng::RecordingBackend& rec = *eng::audio().recording();
    eng::GameObject& cam = r.world().create_object("Main Camera");
    eng::AudioSource& source = cam.add_component<eng::AudioSource>();
    play_fx& fx = cam.add_component<play_fx>();

    // Nothing is stored under sound_value, so the volume keeper reads it as full and the recorded
    // volumes equal the clips' own scales. The closing frame lets the components start before a
    // test sends them messages.
    Camera() {
        cam.set_tag(eng::Name("MainCamera"));
        cam.add_component<StoredVolumeKeeper>();
        fx.click = {"clip", "ui/click"};
        fx.back_btn = {"clip", "ui/back"};
        fx.buy_btn = {"clip", "ui/buy"};
        fx.upgrade_btn = {"clip", "ui/upgrade"};
        fx.weapon_equip_btn = {"clip", "ui/equip"};
        fx.medic_sound = {"clip", "ui/medic"};
        fx.play_sound = {"clip", "ui/play"};
        fx.under_heavy_fire = {"clip", "voice/under_heavy_fire"};
        fx.player_killed = {{"clip", "voice/player_killed_1"}, {"clip", "voice/player_killed_2"}};
        r.step();
    }
};

// The message names are the contract with the menus, which reach these sounds by name through the
// camera's tag. Renaming a handler breaks its row here, while the callers would still compile.
TEST_F(Camera, EachInterfaceMessagePlaysItsClipAtItsScale) {
    struct Case {
        const char* message;
        const char* clip;
        float scale;
    };
    for (const Case& c : {Case{"Click", "ui/click", 1.0f}, Case{"play_back_sound", "ui/back", 0.8f},
                          Case{"play_buy_sound", "ui/buy", 0.8f}, Case{"play_upgrade_sound", "ui/upgrade", 0.8f},
                          Case{"play_equip_sound", "ui/equip", 0.8f}, Case{"play_medic_sound", "ui/medic", 0.3f},
                          Case{"play_btn_pressed", "ui/play", 0.3f},
                          Case{"play_under_heavy_fire", "voice/under_heavy_fire", 1.0f}}) {
        // Cleared for each row, so the single entry checked below belongs to this message.
        rec.clear();
        r.world().send_to_tagged(eng::Name("MainCamera"), eng::Name(c.message));
        ASSERT_EQ(rec.plays().size(), 1u) << c.message;
        EXPECT_EQ(rec.plays()[0].clip.path, c.clip);
        EXPECT_FLOAT_EQ(rec.plays()[0].volume, c.scale) << c.message;
    }
    rec.clear();
    cam.send_message(eng::Name("play_player_killed_sound"));
    ASSERT_EQ(rec.plays().size(), 1u);
    // The clip is picked at random from two, so only the start of the path is compared; rfind with
    // position 0 matches only at the very beginning.
    EXPECT_EQ(rec.plays()[0].clip.path.rfind("voice/player_killed_", 0), 0u);
}

// These sounds differ from the assault kit's PlayFX, which plays nothing at volume zero. Here both
// plays are still recorded, but at volume 0, so code that counts plays can't take an entry as
// proof that something was heard.
TEST_F(Camera, WithTheSoundSettingOffClicksStartButAreInaudible) {
    r.store().set_float("sound_value", 0.0f);
    // The new setting takes effect only when the keeper reads it on the next frame, so this step
    // must come before the clicks.
    r.step();
    rec.clear();
    menu::click();
    menu::back_sound();
    ASSERT_EQ(rec.plays().size(), 2u);
    EXPECT_FLOAT_EQ(rec.plays()[0].volume, 0.0f);
    EXPECT_FLOAT_EQ(rec.plays()[1].volume, 0.0f);
}

// The message is sent twice, and both sends must stay silent, but the log may carry the report
// only once; a mission with many deaths would otherwise repeat it each time.
TEST_F(Camera, AnEmptyKilledListIsReportedOnceAndPlaysNothing) {
    fx.player_killed.clear();
    rec.clear();
    cam.send_message(eng::Name("play_player_killed_sound"));
    cam.send_message(eng::Name("play_player_killed_sound"));
    EXPECT_TRUE(rec.plays().empty());
    EXPECT_EQ(r.log().count_containing("'player_killed' is empty"), 1);
}

}  // namespace
