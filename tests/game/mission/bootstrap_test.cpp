// The mission bootstrap on the real mission scene "1": which environment a
// mission number spawns, the weapon-number repair, the pause behind the start
// panel and the start button.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/platform/store.h"
#include "engine/render_components.h"
#include "engine/ui/graphic.h"
#include "game/ai_kit/ai_spawn_manager.h"
#include "game/menus/main_menu_controller.h"
#include "game/common/array_start_pos.h"
#include "game/mission/game_starter.h"
#include "game/state/read_date.h"
#include "game/state/read_date_starter.h"
#include "mission_fixture.h"

using test::Sent;

namespace {

struct MissionScene : ::testing::Test {
    // The order of these three members matters: the world comes from the runner and the message
    // log is attached to the world, so each needs the one before it. They are destroyed in
    // reverse, the log first.
    eng::Runner r;
    eng::World& w = r.world();
    eng::MessageLog messages{w};

    void load(int mission) {
        // The number is a static that outlives a scene and a test, so it is set before each load.
        // The scene is "1" for every mission; only this number picks the environment.
        GameManager::level_no = mission;
        ASSERT_TRUE(r.load("1"));
    }
    // Looked up afresh on each call, because a load replaces the environment and a pointer kept
    // from before it would be stale.
    eng::GameObject* env() { return w.find_with_tag(eng::Name("env")); }
    // Sends the start message straight to the starter's object, so no screen position or finger
    // input is involved.
    void press_start() { w.send_message(test::scene_starter(w)->game_object(), "start_the_game"); }
};

TEST_F(MissionScene, EachMissionSpawnsItsEnvironmentAtItsPlacement) {
    for (int mission : {1, 2, 3, 31, 60}) {
        SCOPED_TRACE(mission);
        load(mission);
        ASSERT_NE(env(), nullptr);
        EXPECT_EQ(env()->name(), "Env_Mission_" + std::to_string(mission));
        // The fixture loads several missions in one world; a count of one shows that the
        // environment of the previous mission did not stay behind.
        EXPECT_EQ(w.count_with_tag(eng::Name("env")), 1);
        const game_starter* starter = w.find_object_of_type<game_starter>();
        ASSERT_NE(starter, nullptr);
        // Placements are indexed by the mission number itself, so mission 60 needs at least 61
        // entries. The check comes before the index is used.
        ASSERT_GT(starter->env_array_pos.size(), static_cast<std::size_t>(mission));
        const eng::GameObject* placement = starter->env_array_pos[mission].get();
        ASSERT_NE(placement, nullptr);
        EXPECT_LT(glm::distance(env()->transform().position(), placement->transform().position()), 1e-4f);
        // For unit quaternions a dot product near 1 means the same rotation, which allows for
        // rounding where an exact comparison would not.
        EXPECT_GT(glm::dot(env()->transform().rotation(), placement->transform().rotation()), 0.9999f);
        EXPECT_EQ(GameManager::level_no, mission);
        EXPECT_FALSE(r.log().contains("check your input regarding level no"));
    }
}

TEST_F(MissionScene, MissionBeyondTheEnvironmentListPlaysMissionOneAndStoresIt) {
    for (int mission : {61, 75}) {
        SCOPED_TRACE(mission);
        load(mission);
        ASSERT_NE(env(), nullptr);
        EXPECT_EQ(env()->name(), "Env_Mission_1");
        EXPECT_EQ(GameManager::level_no, 1);
        EXPECT_EQ(test::scene_starter(w)->level_no, 1);
    }
}

// The campaigns hold missions 1 to 60: any other number is said once and plays mission 1, which is
// also what the run reports as played.
TEST_F(MissionScene, NumbersOutsideTheCampaignsWarnOnceAndPlayMissionOne) {
    for (int mission : {0, -3, 61, 99}) {
        SCOPED_TRACE(mission);
        // The log is kept from one load to the next, so the warnings of earlier cases are counted
        // first and exactly one more is expected.
        const int warned_before = r.log().count_containing("is not a mission number (1 to 60); mission 1 is played");
        load(mission);
        ASSERT_NE(env(), nullptr);
        EXPECT_EQ(env()->name(), "Env_Mission_1");
        EXPECT_EQ(GameManager::level_no, 1);
        EXPECT_EQ(test::scene_starter(w)->level_no, 1);
        EXPECT_EQ(r.log().count_containing("is not a mission number (1 to 60); mission 1 is played"), warned_before + 1);
        // This text holds the number itself, so it must occur once in the whole log, whatever the
        // other cases have added.
        EXPECT_EQ(r.log().count_containing("game_starter: " + std::to_string(mission) + " is not a mission number"), 1);
        r.step(2);
        EXPECT_EQ(r.log().count_containing("is not a mission number"), warned_before + 1);  // once, not per frame
    }
}

TEST_F(MissionScene, NegativeMissionNumberIsLoggedAndPlaysMissionOne) {
    load(-2);
    ASSERT_NE(env(), nullptr);
    EXPECT_EQ(env()->name(), "Env_Mission_1");
    EXPECT_EQ(GameManager::level_no, 1);
    EXPECT_EQ(r.log().count_containing("-2 is not a mission number"), 1);
}

TEST_F(MissionScene, WeaponNumberZeroOrLessIsRepairedToOne) {
    for (int stored : {0, -3}) {
        SCOPED_TRACE(stored);
        // Stored before the load, since the repair happens while the scene starts and is written
        // back to the store.
        r.store().set_int("weapon_sel_1", stored);
        load(1);
        EXPECT_EQ(r.store().get_int("weapon_sel_1"), 1);
    }
    // A number above zero is left alone, which shows that the repair does not simply reset the
    // selection to 1.
    r.store().set_int("weapon_sel_1", 4);
    load(1);
    EXPECT_EQ(r.store().get_int("weapon_sel_1"), 4);
}

TEST_F(MissionScene, EarlyMissionsGiveEverySpawnerTheFirstTemplateAndOneMaterialPerSpawner) {
    load(2);
    eng::PrefabRef first = w.load_prefab("enemies/kit_soldier_rifle");
    const auto materials = test::real_materials();
    auto* descriptor = env()->get_component<array_start_pos>();
    // An ASSERT, because the loop below would pass without checking anything if the list were
    // empty.
    ASSERT_EQ(descriptor->enemy_spawners.size(), 3u);
    for (const eng::ObjectRef& s : descriptor->enemy_spawners) {
        auto* spawner = s->get_component<Korvane::AISpawnManager>();
        EXPECT_EQ(spawner->AI, first);
        ASSERT_FALSE(spawner->my_cover.empty());
        // The first block's material is the reference for its spawner: it must be one of the real
        // materials, and every other block of the same spawner must carry it too. Different
        // spawners are not compared.
        eng::AssetId shared = spawner->my_cover[0]->get_component<eng::MeshRenderer>()->material;
        EXPECT_NE(std::find(materials.begin(), materials.end(), shared), materials.end()) << shared.str();
        // Each block shows the dressing of the material it was given, whichever it was authored with.
        const std::string shown_look = std::string(cover_dressing_prefix) + shared.path.substr(shared.path.rfind('/') + 1);
        for (const eng::ObjectRef& cover : spawner->my_cover) {
            EXPECT_EQ(cover->get_component<eng::MeshRenderer>()->material, shared) << cover->name();
            int shown = 0, looks = 0;
            for (int i = 0; i < cover->transform().child_count(); ++i) {
                const eng::GameObject* c = cover->transform().child(i);
                // Blocks may have other children; only those with the dressing prefix are counted
                // as looks.
                if (!c->name().starts_with(cover_dressing_prefix)) continue;
                ++looks;
                EXPECT_EQ(c->active_self(), c->name() == shown_look) << cover->name() << "/" << c->name();
                shown += c->active_self();
            }
            // With at least three looks to choose from, exactly one on show means that the others
            // were really hidden.
            EXPECT_GE(looks, 3) << cover->name();
            EXPECT_EQ(shown, 1) << cover->name();
        }
    }
}

TEST_F(MissionScene, SceneStandsStillBehindTheStartPanelUntilTheStartButton) {
    load(1);
    // Thirty steps pass with the time scale at 0, so game time is still exactly 0 afterwards
    // although frames have run.
    r.step(30);
    InGameGUI* gui = test::scene_gui(w);
    EXPECT_EQ(eng::time_scale(), 0.0f);
    // Mode is -1 while the mission waits behind the panel and 0 once it is being played.
    EXPECT_EQ(gui->Mode, -1);
    eng::GameObject* controls = w.find_with_tag(eng::Name("ingamegui"))->transform().find("Controls");
    EXPECT_FALSE(controls->active_self());
    EXPECT_NE(w.find("HUD/StartPanel"), nullptr);
    EXPECT_EQ(eng::time(), 0.0);

    press_start();
    EXPECT_EQ(eng::time_scale(), 1.0f);
    EXPECT_EQ(gui->Mode, 0);
    EXPECT_TRUE(controls->active_self());
    EXPECT_EQ(w.find("HUD/StartPanel"), nullptr);
    // The starter switches itself off once it has done its work; the test of a second press below
    // relies on the start happening only once.
    EXPECT_FALSE(test::scene_starter(w)->enabled());
    EXPECT_FALSE(gui->can_fire);
    // At 60 steps a second, 10 steps are about 0.17 s, still within the 0.3 s wait. The 12 that
    // follow make 22, about 0.37 s, which is past it.
    r.step(10);
    EXPECT_FALSE(gui->can_fire);
    r.step(12);  // 0.3 s of game time have passed
    EXPECT_TRUE(gui->can_fire);
}

// The start panel names the mission about to be played, and the number leaves with the panel.
TEST_F(MissionScene, TheStartPanelShowsTheMissionNumber) {
    for (int mission : {1, 4, 12}) {
        SCOPED_TRACE(mission);
        // Each mission gets its own runner here, so the fixture's world and its helpers, which are
        // tied to the other runner, are not used in this loop.
        eng::Runner fresh;
        GameManager::level_no = mission;
        ASSERT_TRUE(fresh.load("1"));
        fresh.step(1);
        eng::World& world = fresh.world();
        eng::GameObject* number = world.find("HUD/StartPanel/LevelText");
        ASSERT_NE(number, nullptr);
        EXPECT_TRUE(number->active_in_hierarchy());
        EXPECT_EQ(number->get_component<eng::Text>()->text, std::to_string(mission));
        world.send_message(test::scene_starter(world)->game_object(), "start_the_game");
        EXPECT_FALSE(number->active_in_hierarchy());
    }
}

TEST_F(MissionScene, StartButtonPressedTwiceStartsOnce) {
    load(1);
    // These recorders attach to objects of the loaded scene, so they are made after the load and
    // before the first step, or early messages would be missed.
    const Sent env_sent = test::sent_to(messages, *env());
    const Sent camera = test::sent_to_tagged(messages, w, "MainCamera");
    const Sent voice = test::sent_to_tagged(messages, w, "interactive_sound");
    const Sent tutorial = test::sent_to_tagged(messages, w, "tut_manager");
    const Sent heli = test::sent_to_tagged(messages, w, "heli_move");
    r.step(2);
    press_start();
    r.step(2);
    eng::set_time_scale(0.3f);  // the second press must not touch the time scale either
    press_start();
    r.step(2);
    EXPECT_EQ(eng::time_scale(), 0.3f);
    // Five receivers, each with the one message the start sends it. Two presses must still leave
    // every count at 1.
    for (auto [sent, message] : {std::pair{&env_sent, "enable_next_wave"}, std::pair{&camera, "Click"},
                                  std::pair{&voice, "play_go_sound"}, std::pair{&tutorial, "custom_start"},
                                  std::pair{&heli, "hili_start"}})
        EXPECT_EQ(sent->count(message), 1) << message;
}

TEST_F(MissionScene, GoVoiceOnlyInMissionOne) {
    for (auto [mission, expected] : {std::pair{1, 1}, std::pair{2, 0}, std::pair{3, 0}}) {
        SCOPED_TRACE(mission);
        load(mission);
        // Made again for each mission, since the load replaces the scene and its objects.
        const Sent voice = test::sent_to_tagged(messages, w, "interactive_sound");
        r.step(1);
        press_start();
        EXPECT_EQ(voice.count("play_go_sound"), expected);
    }
}

TEST_F(MissionScene, StartsWithoutTheOptionalObjects) {
    // No ads object, voice player, tutorial or fade in the scene: every step that needs one is skipped.
    load(1);
    r.step(1);
    press_start();
    // One second of game time, well past the wait before firing, so anything delayed after the
    // start has had its turn before the log is checked.
    r.step(60);
    EXPECT_EQ(test::scene_gui(w)->Mode, 0);
    EXPECT_EQ(r.log().count(eng::LogLevel::warning), 0);
    EXPECT_EQ(r.log().count(eng::LogLevel::error), 0);
}

TEST_F(MissionScene, AmbientBattleSoundsPlayFromTheStartButton) {
    load(1);
    auto* sounds = w.find_with_tag(eng::Name("random_sounds"))->get_component<eng::AudioSource>();
    // The test gives the source its clip before the start, so that is_playing() depends only on
    // whether the start button set it going.
    sounds->clip = {"clip", "ambient/battle"};
    r.step(1);
    EXPECT_FALSE(sounds->is_playing());
    press_start();
    EXPECT_TRUE(sounds->is_playing());
}

TEST_F(MissionScene, BannerRequestsFollowTheReleaseFlag) {
    for (bool released : {false, true}) {
        SCOPED_TRACE(released);
        load(1);
        // Set after the load and before the first step, which is when the banner is asked for. The
        // recorder has to be in place by then as well.
        read_date::dev_release = released;
        const Sent ads = test::sent_to_tagged(messages, w, "ads_obj");
        r.step(1);
        // An ASSERT, so that first() below is not asked for a message that never came.
        ASSERT_EQ(ads.count("show_banner"), released ? 1 : 0);
        if (released) {
            EXPECT_EQ(ads.first("show_banner")->arg.text(), "fb");
        }
        EXPECT_EQ(ads.count("hide_banner"), 0);
        press_start();
        // The request to hide the banner goes out at the start whatever the flag, even if no
        // banner was shown.
        EXPECT_EQ(ads.count("hide_banner"), 1);
    }
}

TEST_F(MissionScene, PreMissionInterstitialNeedsEveryCondition) {
    struct Case {
        const char* name;
        bool starter_released;
        const char* country;
        bool ignore_country;
        int playing_first_time;
        bool shown;
    };
    // The first row meets every condition. The others each break one, except the fourth, which
    // keeps the excluded country but turns the country check off and so shows the ad again.
    const Case cases[] = {
        {"all conditions hold", true, "Germany", false, 0, true},
        {"not released at start-up", false, "Germany", false, 0, false},
        {"excluded country", true, "Pakistan", false, 0, false},
        {"excluded country, check off", true, "Pakistan", true, 0, true},
        {"first-play flag set", true, "Germany", false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        r.store().set_string("which_country", c.country);
        r.store().set_int("Playing_first_time", c.playing_first_time);
        load(1);
        // This flag belongs to read_date_starter and is separate from the one in read_date that
        // governs the banner. Like ignore_country it is a static, so every case sets both.
        read_date_starter::dev_release = c.starter_released;
        main_menu_controller::ignore_country = c.ignore_country;
        const Sent ads = test::sent_to_tagged(messages, w, "ads_obj");
        // The start button is not pressed here: the ad is asked for while the start panel is still
        // up.
        r.step(3);
        EXPECT_EQ(ads.count("show_vidnet_ad_dev"), c.shown ? 1 : 0);
    }
}

}  // namespace
