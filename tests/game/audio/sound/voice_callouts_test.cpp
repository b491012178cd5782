// The radio: the sound-setting gate, the gun-shot and player-hit thinning, the
// one-slot line queue, the timed reminders and the music duck around the
// mission-accomplished line.
#include <gtest/gtest.h>

#include "engine/log.h"
#include "game/common/sound_and_menu_settings.h"
#include "game/state/game_data.h"
#include "sound_rig.h"

namespace {

using test::SoundRig;

// Silence alone would not show where the gate sits, so the state is checked too: a gated trigger
// must return before it moves the shot and hit counters, starts a reminder chain or mutes the
// music.
TEST_F(SoundRig, WithTheSoundSettingOffOnlyTheThreeCuesSound) {
    // With no soldier in the world the reminder would be silent anyway, so one is needed for the
    // silence to be the setting's doing.
    add_enemy();
    set_sound_setting(0.0f);
    ASSERT_EQ(SoundAndMenuSettings::sound_volume, 0.0f);
    rec.clear();
    for (const char* gated :
         {"play_mans_left", "keyboard_sound_play", "play_reload", "play_go_sound", "enemy_die_play",
          "underattack_play", "play_looser", "play_mission_accomplished", "play_open_fire",
          "play_random_military_sound", "play_request_air_support", "play_under_heavyfire",
          "play_generic_mission_fail", "play_wave_sound", "play_youare_notforjob", "play_you_spotted",
          "play_youare_notgood", "play_golden_shot", "play_head_shot", "play_shoot_for_head", "play_try_again",
          "try_some_othertime", "barrel_shot_sound", "building_blast_sound", "wood_hit_sound", "play_fire_sound",
          "play_heli_fire_sound", "player_hit", "play_blast_shot", "play_enemy_hit_sound", "start_random_sounds"})
        say(gated);
    // Long enough for a reminder chain started by one of the gated triggers to speak several
    // times.
    r.step_seconds(30.0);
    // The streamed part is evaluated only when the expectation fails, so front() is never called
    // on an empty list.
    EXPECT_TRUE(heard().empty()) << heard().front();
    EXPECT_EQ(voice.counter, 0);
    EXPECT_EQ(voice.temp, 0);
    EXPECT_FALSE(music_source().mute);

    for (const char* cue : {"play_PickUpItem_Sound", "OnBossCaught", "ObjectiveCompleteSound"}) say(cue);
    EXPECT_EQ(heard(), (std::vector<std::string>{"voice/noises/pickup_item", "voice/boss_caught",
                                                 "voice/noises/objective_complete"}));
}

// One toggle serves both triggers. The six shots go rifle silent, helicopter heard, rifle silent,
// rifle heard, helicopter silent, helicopter heard. Separate toggles would let a rifle shot
// through first, at the third shot.
TEST_F(SoundRig, EnemyAndVehicleGunsShareOneAlternationStartingSilent) {
    rec.clear();
    for (const char* shot : {"play_fire_sound", "play_heli_fire_sound", "play_fire_sound", "play_fire_sound",
                             "play_heli_fire_sound", "play_heli_fire_sound"})
        say(shot);
    EXPECT_EQ(heard(), (std::vector<std::string>{"voice/noises/heli_fire", "voice/noises/enemy_fire",
                                                 "voice/noises/heli_fire"}));
    // Index 1 is the only rifle shot heard; its volume is checked as a range, not as a fixed
    // value.
    const eng::PlayRecord& rifle = rec.plays()[1];
    EXPECT_GE(rifle.volume, 0.5f);
    EXPECT_LE(rifle.volume, 0.8f);
}

// The first hit of a window sounds and the next five are swallowed: 1 to 6, 7 to 12, then 13 opens
// the third window. Fourteen hits reach just past that third start.
TEST_F(SoundRig, OneHitSoundInEachWindowOfSixHits) {
    rec.clear();
    std::vector<int> heard_on;
    for (int hit = 1; hit <= 14; ++hit) {
        const std::size_t before = rec.plays().size();
        say("player_hit");
        if (rec.plays().size() > before) heard_on.push_back(hit);
    }
    EXPECT_EQ(heard_on, (std::vector<int>{1, 7, 13}));
    EXPECT_FLOAT_EQ(rec.plays().front().volume, 3.0f);
}

// The queued line waits the whole length of the first line counted from the moment it was queued,
// not the part still left to play. Queued 0.3 seconds in, it therefore starts about 0.3 seconds
// after the first line has ended.
TEST_F(SoundRig, ASecondLineWaitsTheFullFirstLineAndAThirdTalksOver) {
    rec.clear();
    say("play_open_fire");
    r.step_seconds(0.3);
    const double queued_at = eng::time();
    say("play_try_again");
    EXPECT_TRUE(voice.is_queued);
    say("play_shoot_for_head");  // the slot is taken: this one plays at once
    EXPECT_EQ(heard(), (std::vector<std::string>{"voice/open_fire", "voice/shoot_for_head"}));

    r.step_seconds(test::seconds_of("voice/open_fire") + 0.1);
    ASSERT_EQ(heard().size(), 3u);
    EXPECT_EQ(heard()[2], "voice/try_again");
    // The 0.05 tolerance allows for frame steps, yet is far smaller than the 0.3 seconds that tell
    // a full wait from a wait for the remainder.
    EXPECT_NEAR(times_of("voice/try_again")[0] - queued_at, test::seconds_of("voice/open_fire"), 0.05);
    EXPECT_FLOAT_EQ(last_play()->volume, 0.8f);
    EXPECT_FALSE(voice.is_queued);
}

// Two calls to start_random_sounds must leave a single chain, so the count over 16 seconds is
// three and not double that. Once the chain finds no soldier it ends for good, even if another
// soldier appears later.
TEST_F(SoundRig, EnemiesLeftReminderRepeatsUntilTheLastSoldierIsGone) {
    eng::GameObject& soldier = add_enemy();
    rec.clear();
    say("start_random_sounds");
    say("start_random_sounds");  // one chain in the player's life
    r.step_seconds(16.0);
    EXPECT_EQ(times_of("voice/mans_left").size(), 3u);

    w.destroy(soldier);
    r.step_seconds(30.0);
    EXPECT_EQ(times_of("voice/mans_left").size(), 3u);
    say("start_random_sounds");
    add_enemy();
    r.step_seconds(10.0);
    EXPECT_EQ(times_of("voice/mans_left").size(), 3u);  // the chain ended and is not started twice
}

TEST_F(SoundRig, EveryDeathCryStartsOneMoreReminderChain) {
    add_enemy();
    rec.clear();
    say("enemy_die_play");
    say("enemy_die_play");
    EXPECT_EQ(times_of("voice/enemy_die").size(), 2u);
    EXPECT_FLOAT_EQ(rec.plays()[0].volume, 2.0f);
    EXPECT_EQ(times_of("voice/mans_left").size(), 2u);
    r.step_seconds(5.1);
    EXPECT_EQ(times_of("voice/mans_left").size(), 4u);
}

TEST_F(SoundRig, UnderAttackReminderEveryTenSecondsUntilTheMissionEnds) {
    rec.clear();
    say("underattack_play");
    r.step_seconds(25.0);
    // The first warning comes with the trigger itself, so 25 seconds hold those at about 0, 10 and
    // 20.
    EXPECT_EQ(times_of("voice/under_attack").size(), 3u);
    EXPECT_FLOAT_EQ(rec.plays()[0].volume, 3.0f);
    // The chain looks at this flag while it runs; without it, another 30 seconds would bring about
    // three more warnings.
    game_data::is_game_end = true;
    r.step_seconds(30.0);
    EXPECT_EQ(times_of("voice/under_attack").size(), 3u);
}

// The duck works through the source's mute flag and leaves its volume alone. The settings can go
// on writing the volume each frame, and unmuting brings the music back at 0.4 with nothing to
// restore.
TEST_F(SoundRig, MusicIsDuckedForTheAccomplishedLineAndComesBackAtItsSetting) {
    r.store().set_float("music_value", 0.4f);
    r.step();
    say("play_mission_accomplished");
    ASSERT_EQ(times_of("voice/mission_accom").size(), 1u);
    const double line = test::seconds_of(heard().back());
    r.step_seconds(line * 0.5);
    EXPECT_TRUE(music_source().mute);  // the settings' per-frame volume does not undo the duck
    r.step_seconds(line * 0.5 + 0.1);
    EXPECT_FALSE(music_source().mute);
    EXPECT_FLOAT_EQ(music_source().volume, 0.4f);
}

// Ending the reminder ends the player's other routines as well, so the release of the music must
// not depend on a routine that gets stopped with them.
TEST_F(SoundRig, TheLastSoldierGoingDoesNotLeaveTheMusicDucked) {
    eng::GameObject& soldier = add_enemy();
    say("start_random_sounds");
    // Stops shortly before the reminder is next due, so that it falls inside the one second
    // stepped after the soldier is destroyed, while the accomplished line is still playing.
    r.step_seconds(4.5);
    say("play_mission_accomplished");
    const double line = test::seconds_of(heard().back());
    w.destroy(soldier);
    r.step_seconds(1.0);  // the reminder finds nobody and ends the player's routines
    EXPECT_TRUE(music_source().mute);
    r.step_seconds(line);
    EXPECT_FALSE(music_source().mute);
}

// Disabling the player has to undo what its pending routines would have finished: the waiting line
// is dropped, the slot is freed and the music is unmuted at once, with no frame stepped in
// between.
TEST_F(SoundRig, SwitchingTheRadioOffDropsTheWaitingLineAndReleasesTheMusic) {
    say("play_open_fire");
    say("play_try_again");
    say("play_mission_accomplished");
    ASSERT_TRUE(voice.is_queued);
    voice.set_enabled(false);
    EXPECT_FALSE(music_source().mute);
    r.step_seconds(5.0);
    EXPECT_EQ(times_of("voice/try_again").size(), 0u);

    voice.set_enabled(true);
    rec.clear();
    say("play_open_fire");
    say("play_try_again");  // the slot is free again: the line waits instead of talking over
    EXPECT_EQ(heard(), (std::vector<std::string>{"voice/open_fire"}));
}

// A golden shot asked for during another line is dropped, not queued. Had it been queued, it would
// have played during the wait below and the later count would be three instead of two.
TEST_F(SoundRig, TheKillCameraLineNeverTalksOverAnotherLine) {
    rec.clear();
    say("play_head_shot");
    say("play_golden_shot");
    EXPECT_EQ(heard(), (std::vector<std::string>{"voice/head_shot"}));
    r.step_seconds(test::seconds_of("voice/head_shot") + 0.05);
    say("play_golden_shot");
    ASSERT_EQ(heard().size(), 2u);
    EXPECT_EQ(heard()[1].rfind("voice/golden_bullet", 0), 0u);
    EXPECT_FLOAT_EQ(last_play()->volume, 0.8f);
}

TEST_F(SoundRig, TheKillCameraWaitsInRealTimeEvenInSlowMotion) {
    rec.clear();
    eng::set_time_scale(0.1f);
    say("play_head_shot");
    r.step_seconds(test::seconds_of("voice/head_shot") + 0.05);  // unscaled seconds
    say("play_golden_shot");
    EXPECT_EQ(heard().size(), 2u);
}

// The random pick leaves out the last entry, so keyboard_3 stays unheard over 200 clicks while
// both others turn up. A list of one is the exception: its only clip is also its last, and it must
// still play.
TEST_F(SoundRig, KeyClicksNeverUseTheLastClipOfTheList) {
    rec.clear();
    for (int i = 0; i < 200; ++i) say("keyboard_sound_play");
    EXPECT_EQ(rec.count_of("voice/noises/keyboard_3"), 0);
    EXPECT_GT(rec.count_of("voice/noises/keyboard_1"), 0);
    EXPECT_GT(rec.count_of("voice/noises/keyboard_2"), 0);

    auto& keys = voice.clips[voice::slot("keyboard_sound")];
    // The reference edits the player's own list. The braces copy the last id before the assignment
    // replaces the contents.
    keys = {keys.back()};
    rec.clear();
    say("keyboard_sound_play");
    EXPECT_EQ(heard(), (std::vector<std::string>{"voice/noises/keyboard_3"}));
}

// Reports are limited per cause, not per call: three rounds of triggers give one message for each
// empty list, and two different cues without a source share one message.
TEST_F(SoundRig, EmptyListsAndAMissingSourceAreReportedOnceAndStaySilent) {
    voice.clips[voice::slot("keyboard_sound")].clear();
    voice.clips[voice::slot("wave_sounds")].clear();
    rec.clear();
    for (int i = 0; i < 3; ++i) {
        say("keyboard_sound_play");
        say("play_wave_sound");
    }
    EXPECT_TRUE(heard().empty());
    EXPECT_EQ(r.log().count_containing("'keyboard_sound' is empty"), 1);
    EXPECT_EQ(r.log().count_containing("'wave_sounds' is empty"), 1);

    w.destroy(*voice_object->get_component<eng::AudioSource>());
    r.step();
    say("play_head_shot");
    say("play_reload");
    EXPECT_TRUE(heard().empty());
    EXPECT_EQ(r.log().count_containing("no AudioSource"), 1);
}

// The generic_player argument must be a full clip id with its "clip:" prefix. The bare "looser" is
// logged and plays nothing, so three sends give two plays.
TEST_F(SoundRig, TriggersReachThePlayerByItsTagAsTheGameSendsThem) {
    ASSERT_EQ(w.find_with_tag(eng::Name("interactive_sound")), voice_object);
    rec.clear();
    w.send_to_tagged(eng::Name("interactive_sound"), eng::Name("play_wave_sound"));
    w.send_to_tagged(eng::Name("interactive_sound"), eng::Name("generic_player"), eng::Arg("clip:voice/looser"));
    w.send_to_tagged(eng::Name("interactive_sound"), eng::Name("generic_player"), eng::Arg("looser"));
    ASSERT_EQ(heard().size(), 2u);
    EXPECT_EQ(heard()[0].rfind("voice/wave_", 0), 0u);
    EXPECT_EQ(heard()[1], "voice/looser");
    EXPECT_EQ(r.log().count_containing("'looser' is not a clip id"), 1);
}

}  // namespace
