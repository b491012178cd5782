// The environment descriptor: the player placed at player_start_pos when the
// environment appears and again on its first frame, and the fly-in rig placed
// (or reported missing) in a fly-in mission, where the mission still starts.
#include <gtest/gtest.h>
#include <glm/gtx/string_cast.hpp>

#include "engine/platform/store.h"
#include "engine/scene_loader.h"
#include "engine/ui/graphic.h"
#include "game/common/array_start_pos.h"
#include "game/effects/fade_manager.h"
#include "mission_fixture.h"

namespace {

bool same_pose(const eng::GameObject& a, const eng::GameObject& b) {
    return glm::distance(a.transform().position(), b.transform().position()) < 1e-4f &&
           std::abs(glm::dot(a.transform().rotation(), b.transform().rotation())) > 0.9999f;
}

TEST(PlayerPlacement, PlayerIsPutBackAtTheStartPoseOnTheFirstFrame) {
    for (int mission : {1, 2, 3}) {
        SCOPED_TRACE(mission);
        eng::Runner r;
        // Between the two lines around it for a reason: a new runner resets the statics, and the
        // load reads the mission number.
        GameManager::level_no = mission;
        ASSERT_TRUE(r.load("1"));
        eng::World& w = r.world();
        eng::GameObject* player = w.find_with_tag(eng::Name("Player"));
        eng::GameObject* env = w.find_with_tag(eng::Name("env"));
        eng::GameObject* start = env->get_component<array_start_pos>()->player_start_pos.get();
        ASSERT_NE(start, nullptr);
        EXPECT_TRUE(same_pose(*player, *start));  // placed when the environment appeared

        // Both position and rotation are disturbed, so the first frame has to restore the whole
        // pose and not just the place.
        player->transform().set_position_and_rotation({50, 3, 50}, eng::euler({0, 120, 0}));
        r.step(1);
        EXPECT_TRUE(same_pose(*player, *start)) << glm::to_string(player->transform().position()) << " vs " << glm::to_string(start->transform().position()) << " rot " << glm::to_string(eng::euler_angles(player->transform().rotation())) << " vs " << glm::to_string(eng::euler_angles(start->transform().rotation()));
        player->transform().set_position({9, 9, 9});
        r.step(5);
        EXPECT_EQ(player->transform().position(), eng::Vec3(9, 9, 9));  // only twice, never again
        EXPECT_FALSE(r.log().contains("Flying Robot not fouund!"));
        EXPECT_FALSE(r.log().contains("pos not fouund!"));
    }
}

// A fly-in environment, spawned on its own.
constexpr const char* kFlyEnv = R"({"name": "FlyEnv", "tag": "env",
    "components": [{"type": "array_start_pos", "fields": {
        "isFlyLevel": true, "is_cutscene": false,
        "player_start_pos": "#/FlyEnv/Start", "player_fly_start_pos": "#/FlyEnv/FlyStart"}}],
    "children": [{"name": "Start", "position": [1, 2, 3], "rotation": [0, 45, 0]},
                 {"name": "FlyStart", "position": [0, 50, -40], "rotation": [10, 0, 0]}]})";
// The rig's own position differs from FlyStart, so a rig that was not placed can be told from one
// that was.
constexpr const char* kRig = R"({"name": "Rig", "tag": "player_fly", "position": [5, 5, 5]})";

// The members are built in this order: the world from the runner, then the log, the mission and
// the two prefabs from the world. A test that changes the store or the mission number does so
// before it calls starter().
struct FlyIn : ::testing::Test {
    eng::Runner r;
    eng::World& w = r.world();
    eng::MessageLog messages{w};
    test::MiniMission mission{w};
    eng::PrefabRef env = eng::parse_prefab(w, kFlyEnv, "fly_env.json", "fly_env");
    eng::PrefabRef rig = eng::parse_prefab(w, kRig, "rig.json", "rig");

    game_starter& starter(std::vector<eng::PrefabRef> rigs) {
        GameManager::level_no = 1;
        return mission.starter([&](game_starter& s) {
            // The mission number is the index, so entry 0 stays empty and mission 1 finds the
            // environment at entry 1.
            s.env_array = {nullptr, env};
            s.players_fly = std::move(rigs);
        });
    }
    eng::GameObject* by_name(const char* n) { return w.find(n); }
};

TEST_F(FlyIn, RigOfTheSelectedWeaponIsSpawnedAndPlacedAtTheFlyStart) {
    ASSERT_TRUE(env && rig);
    // The stored selection is the index into players_fly: 1 picks the rig and passes over the null
    // at 0. It has to be stored before the starter runs.
    r.store().set_int("weapon_sel_1", 1);
    game_starter& s = starter({nullptr, rig});
    eng::GameObject* placed_rig = w.find_with_tag(eng::Name("player_fly"));
    ASSERT_NE(placed_rig, nullptr);
    r.step(1);
    EXPECT_TRUE(same_pose(*placed_rig, *by_name("FlyEnv/FlyStart")));
    EXPECT_TRUE(same_pose(mission.player, *by_name("FlyEnv/Start")));

    const test::Sent fade = test::sent_to_tagged(messages, w, "fade_manager");
    eng::GameObject* fade_obj = w.find_with_tag(eng::Name("fade_manager"));
    ASSERT_NE(fade_obj, nullptr);
    eng::Image& fade_image = fade_obj->add_component<eng::Image>();
    // An unusual colour with alpha 0: after the start the alpha must be 1 and the other three
    // values unchanged, so neither an untouched image nor one painted plain black passes.
    fade_image.color = eng::Color{0.1f, 0.2f, 0.3f, 0.0f};
    fade_obj->add_component<FadeManager>().fadeImage = &fade_image;
    eng::GameObject& fire_button = w.create_object("FireButton");
    fire_button.set_active(false);  // hidden by the fly controller until the landing
    // The button is in the list of controls that the start of a mission would bring back, which
    // makes its staying hidden a real check.
    test::scene_gui(w)->objs_to_disable = {fire_button.ref()};
    s.start_the_game();
    EXPECT_FALSE(fire_button.active_self());  // the controls come back with the gun, not at the start
    // The flight opens from black, in the image's own colour.
    EXPECT_EQ(fade_image.color, (eng::Color{0.1f, 0.2f, 0.3f, 1.0f}));
    const test::Sent rig_sent{&messages, placed_rig->ref(), 0};  // everything since it was placed
    EXPECT_EQ(rig_sent.count("TurnAirParticlesOn"), 1);
    // At 60 frames a second, 25 frames are about 0.42 s and the ten after them reach 0.58 s, so
    // the fade has to fall between the two.
    r.step(25);
    EXPECT_EQ(fade.count("FadeOut"), 0);
    r.step(10);  // 0.5 s after the start button, although the starter is disabled by then
    EXPECT_EQ(fade.count("FadeOut"), 1);
}

TEST_F(FlyIn, MissingRigIsLoggedAndTheMissionStartsWithoutIt) {
    struct Case {
        const char* name;
        std::vector<eng::PrefabRef> rigs;
    };
    for (const Case& c : {Case{"no rigs at all", {}}, Case{"none for this weapon", {nullptr, nullptr}}}) {
        SCOPED_TRACE(c.name);
        // Both cases share one runner and its log, so the line is counted from what the earlier
        // case left.
        const int logged = r.log().count_containing("Flying Robot not fouund!");
        game_starter& s = starter(c.rigs);
        r.step(1);
        EXPECT_EQ(r.log().count_containing("Flying Robot not fouund!"), logged + 1);
        EXPECT_TRUE(same_pose(mission.player, *by_name("FlyEnv/Start")));
        s.start_the_game();
        // Forty frames reach past the half second after which a flight would fade in, so that
        // moment has to pass without a rig too.
        r.step(40);
        EXPECT_EQ(mission.hud.get_component<InGameGUI>()->Mode, 0);
        EXPECT_EQ(eng::time_scale(), 1.0f);
        // The starter and the environment go before the next case, so that its lookups by tag and
        // by name find its own objects.
        eng::destroy(s.game_object());
        eng::destroy(*w.find_with_tag(eng::Name("env")));
        r.step(1);
    }
    EXPECT_EQ(r.log().count_containing("players_fly has no rig for weapon 1"), 2);
}

TEST_F(FlyIn, MissingFlyStartIsLoggedAndTheRigStaysWhereItIs) {
    // An environment with neither start object: each is reported once, and the rig, which does
    // exist, keeps its prefab position.
    eng::PrefabRef no_start = eng::parse_prefab(w, R"({"name": "FlyEnv", "tag": "env",
        "components": [{"type": "array_start_pos", "fields": {"isFlyLevel": true, "is_cutscene": false}}]})",
                                                "no_start.json", "no_start");
    r.store().set_int("weapon_sel_1", 1);
    GameManager::level_no = 1;
    mission.starter([&](game_starter& s) {
        s.env_array = {nullptr, no_start};
        s.players_fly = {nullptr, rig};
    });
    r.step(1);
    EXPECT_EQ(r.log().count_containing("pos not fouund!"), 1);
    EXPECT_FALSE(r.log().contains("Flying Robot not fouund!"));
    EXPECT_EQ(w.find_with_tag(eng::Name("player_fly"))->transform().position(), eng::Vec3(5, 5, 5));
    EXPECT_EQ(r.log().count_containing("player_start_pos is not set"), 1);
}

TEST_F(FlyIn, FlyManagerIsSwitchedOffOnlyOutsideFlyInMissions) {
    for (bool fly : {false, true}) {
        SCOPED_TRACE(fly);
        // Created active, so the flat mission has to switch it off and the fly-in mission has to
        // leave it alone.
        eng::GameObject& manager = w.create_object("FlyManager");
        manager.set_tag(eng::Name("fly_manager"));
        eng::PrefabRef e = eng::parse_prefab(
            w, fly ? kFlyEnv : R"({"name": "Flat", "tag": "env", "components": [{"type": "array_start_pos",
                "fields": {"isFlyLevel": false, "is_cutscene": false}}]})",
            "env.json", "env");
        GameManager::level_no = 1;
        game_starter& s = mission.starter([&](game_starter& st) { st.env_array = {nullptr, e}; });
        EXPECT_EQ(manager.active_self(), fly);
        // Removed at the end of the round, or the next one could find this manager by its tag
        // instead of its own.
        eng::destroy(manager);
        eng::destroy(s.game_object());
        eng::destroy(*w.find_with_tag(eng::Name("env")));
    }
}

TEST_F(FlyIn, CutSceneMissionActivatesTheCutSceneAndDropsTheCameraPath) {
    // Made inactive before the starter runs; the bootstrap has to find it by its tag all the same
    // and switch it on.
    eng::GameObject& cut = w.create_object("CutScene");
    cut.set_tag(eng::Name("Cut_scene"));
    cut.set_active(false);
    eng::PrefabRef e = eng::parse_prefab(w, R"({"name": "Cut", "tag": "env",
        "components": [{"type": "array_start_pos", "fields": {"isFlyLevel": false, "is_cutscene": true,
                        "cameraPath": "#/Cut/Path"}}],
        "children": [{"name": "Path"}]})",
                                         "cut.json", "cut");
    GameManager::level_no = 1;
    mission.starter([&](game_starter& s) { s.env_array = {nullptr, e}; });
    EXPECT_TRUE(cut.active_self());
    // The prefab has this child and names it as its cameraPath, so its absence shows that the
    // bootstrap removed it.
    EXPECT_EQ(w.find("Cut/Path"), nullptr);
}

}  // namespace
