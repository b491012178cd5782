// The bootstrap's choices per spawner: the soldier template by mission number
// and one cover material per spawner, over several seeds; and the bounds mends
// for short template, material, placement and environment lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/render_components.h"
#include "game/ai_kit/ai_spawn_manager.h"
#include "game/common/array_start_pos.h"
#include "mission_fixture.h"

namespace {

constexpr int kMissions = 61;  // env_array entries 0..60: every mission of both campaigns

// What the bootstrap left on the spawners, copied out as plain values so that the tests can
// compare it.
struct Spawned {
    std::vector<int> templates;                     // per spawner: index into the templates; -1 none
    std::vector<std::vector<eng::AssetId>> covers;  // per spawner, per cover
};

// The defaults give complete lists; a test shortens or drops the one list it is about.
struct Setup {
    int templates = 3;
    int materials = 3;
    bool placements = true;
};

// Runs the bootstrap of `mission` with the real environment of mission 1 (three spawners) in every slot.
Spawned bootstrap(eng::Runner& r, int mission, Setup setup = {}) {
    eng::World& w = r.world();
    // Set after the caller has built its runner, which resets the statics, and before m.starter,
    // whose bootstrap reads it.
    GameManager::level_no = mission;
    test::MiniMission m(w);
    eng::GameObject& placement = w.create_object("Placement");
    const auto templates = test::real_templates(w);
    const auto materials = test::real_materials();
    m.starter([&](game_starter& s) {
        s.env_array.assign(kMissions, w.load_prefab("env/mission_1"));
        if (setup.placements) s.env_array_pos.assign(kMissions, placement.ref());
        // Takes the first setup.templates entries, so a count of 1 leaves template 0 alone. The
        // count must not exceed the length of the real list.
        s.prefabs_enemy_objs.assign(templates.begin(), templates.begin() + setup.templates);
        s.texture_barrier.assign(materials.begin(), materials.begin() + setup.materials);
    });
    Spawned out;
    auto* env = w.find_with_tag(eng::Name("env"))->get_component<array_start_pos>();
    for (const eng::ObjectRef& s : env->enemy_spawners) {
        auto* spawner = s->get_component<Korvane::AISpawnManager>();
        // The search runs over the full list, not the shortened one, so an index means the same in
        // each test. An AI from outside the list would give the list's length, at least 3, which
        // no expected result contains; an unset AI gives -1.
        auto it = std::find(templates.begin(), templates.end(), spawner->AI);
        out.templates.push_back(spawner->AI ? static_cast<int>(it - templates.begin()) : -1);
        auto& covers = out.covers.emplace_back();
        for (const eng::ObjectRef& c : spawner->my_cover)
            covers.push_back(c->get_component<eng::MeshRenderer>()->material);
    }
    return out;
}

TEST(EnemyTemplates, MissionNumberBoundsTheTemplateChoice) {
    struct Case {
        int mission;
        std::set<int> allowed;
    };
    // The cases stand on both sides of each step: mission 5 still has one template and 6 has two,
    // 10 has two and 11 has three.
    for (const Case& c : {Case{1, {0}}, Case{5, {0}}, Case{6, {0, 1}}, Case{10, {0, 1}}, Case{11, {0, 1, 2}},
                          Case{60, {0, 1, 2}}}) {
        SCOPED_TRACE(c.mission);
        std::set<int> seen;
        bool spawners_differed = false;
        // Sixteen seeds with three spawners make 48 draws per mission, enough for each allowed
        // template to turn up. The seeds are fixed, so a run can be repeated exactly.
        for (std::uint64_t seed = 1; seed <= 16; ++seed) {
            eng::Runner r({.seed = seed});
            Spawned s = bootstrap(r, c.mission);
            ASSERT_EQ(s.templates.size(), 3u);
            seen.insert(s.templates.begin(), s.templates.end());
            // A set of more than one index means that two spawners of this run differ; one such
            // seed is enough.
            spawners_differed |= std::set<int>(s.templates.begin(), s.templates.end()).size() > 1;
        }
        EXPECT_EQ(seen, c.allowed);  // every allowed template shows up, no other
        // Each spawner draws on its own, so with a choice the spawners of one mission differ at times.
        EXPECT_EQ(spawners_differed, c.allowed.size() > 1);
    }
}

TEST(EnemyTemplates, CoversOfOneSpawnerShareOneMaterial) {
    const auto materials = test::real_materials();
    bool spawners_differed = false;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        eng::Runner r({.seed = seed});
        Spawned s = bootstrap(r, 11);
        std::set<std::string> per_spawner;
        for (const auto& covers : s.covers) {
            // Must stop the test here, since covers[0] below is not valid on an empty list.
            ASSERT_FALSE(covers.empty());
            EXPECT_NE(std::find(materials.begin(), materials.end(), covers[0]), materials.end()) << covers[0].str();
            for (const eng::AssetId& m : covers) EXPECT_EQ(m, covers[0]);
            per_spawner.insert(covers[0].str());
        }
        spawners_differed |= per_spawner.size() > 1;
    }
    // Without this, one material drawn for the whole mission would pass the checks above as well.
    EXPECT_TRUE(spawners_differed);
}

TEST(EnemyTemplates, TooFewTemplatesFallBackToTheFirstWithOneLogLine) {
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        eng::Runner r({.seed = seed});
        // Mission 11 may draw 0, 1 or 2, but the list holds template 0 alone, so a draw of 1 or 2
        // has to end as 0.
        Spawned s = bootstrap(r, 11, {.templates = 1});
        EXPECT_EQ(s.templates, (std::vector<int>{0, 0, 0}));
        // At most one, not exactly one: a seed whose three draws are all 0 has nothing to report,
        // while draws of 2, 1 and 0 fall back twice and still log one line.
        EXPECT_LE(r.log().count_containing("prefabs_enemy_objs has no template"), 1);
    }
}

TEST(EnemyTemplates, NoTemplatesLeavesTheSpawnersEmpty) {
    eng::Runner r;
    // Mission 2 can choose template 0 alone, so the missing index is the same for all three
    // spawners and the log line can be counted exactly.
    Spawned s = bootstrap(r, 2, {.templates = 0});
    EXPECT_EQ(s.templates, (std::vector<int>{-1, -1, -1}));
    EXPECT_EQ(r.log().count_containing("prefabs_enemy_objs has no template 0"), 1);
}

TEST(EnemyTemplates, NoMaterialsKeepsTheCoversOwnMaterialWithOneLogLine) {
    eng::Runner r;
    Spawned s = bootstrap(r, 2, {.materials = 0});
    for (const auto& covers : s.covers)
        for (const eng::AssetId& m : covers) EXPECT_EQ(m.str(), "material:cover/metal");
    EXPECT_EQ(r.log().count_containing("texture_barrier is empty"), 1);
}

TEST(EnemyTemplates, MissingPlacementKeepsTheTemplatesOwnPose) {
    eng::Runner r;
    bootstrap(r, 2, {.placements = false});
    eng::GameObject* env = r.world().find_with_tag(eng::Name("env"));
    ASSERT_NE(env, nullptr);
    // The placement object is not in the list here, so the environment stays at the origin.
    EXPECT_EQ(env->transform().position(), eng::Vec3(0.0f));
    EXPECT_EQ(r.log().count_containing("env_array_pos has no placement for mission 2"), 1);
}

// A mission of the campaigns whose environment the list lacks (a list shorter than 60, or a gap)
// is said once and plays mission 1, rather than an empty field.
TEST(EnemyTemplates, AMissionWithoutAnEnvironmentWarnsOnceAndPlaysMissionOne) {
    // Mission 2 meets the gap in the list; 5 and 60 lie past its four entries, 0 to 3.
    for (int mission : {2, 5, 60}) {
        SCOPED_TRACE(mission);
        eng::Runner r;
        eng::World& w = r.world();
        GameManager::level_no = mission;
        test::MiniMission m(w);
        eng::GameObject& placement = w.create_object("Placement");
        game_starter& s = m.starter([&](game_starter& st) {
            st.env_array.assign(4, w.load_prefab("env/mission_1"));
            st.env_array[2] = nullptr;
            st.env_array_pos.assign(4, placement.ref());
            st.prefabs_enemy_objs = test::real_templates(w);
            st.texture_barrier = test::real_materials();
        });
        ASSERT_NE(w.find_with_tag(eng::Name("env")), nullptr);
        // The starter's own number and the static one must both change, or later readers would
        // disagree about the mission being played.
        EXPECT_EQ(s.level_no, 1);
        EXPECT_EQ(GameManager::level_no, 1);
        EXPECT_EQ(r.log().count_containing("env_array has no environment for mission " + std::to_string(mission) +
                                           "; mission 1 is played"), 1);
        // The other lists are complete, so the fallback's warning has to be the single one.
        EXPECT_EQ(r.log().count(eng::LogLevel::warning), 1);
    }
}

TEST(EnemyTemplates, AnEmptyEnvironmentListIsLoggedAndTheMissionStillStarts) {
    struct Case {
        const char* name;
        int mission;
        int entries;  // env_array length; entries 1 and 2 are left unset
        const char* line;
    };
    // Both cases fail on mission 1 too: the first has no entries at all, the second falls back
    // from 2 to an entry that is also unset. The log therefore names level 1, not the mission
    // asked for.
    for (const Case& c : {Case{"empty list", 3, 0, "check your input regarding level no 1"},
                          Case{"mission 1 unset", 2, 3, "check your input regarding level no 1"}}) {
        SCOPED_TRACE(c.name);
        eng::Runner r;
        eng::World& w = r.world();
        GameManager::level_no = c.mission;
        test::MiniMission m(w);
        game_starter& s = m.starter([&](game_starter& st) {
            st.env_array.assign(c.entries, w.load_prefab("env/mission_1"));
            // The guard keeps the empty list from being indexed; with three entries, entry 0 alone
            // stays set.
            if (c.entries > 2) st.env_array[1] = st.env_array[2] = nullptr;
            st.prefabs_enemy_objs = test::real_templates(w);
        });
        EXPECT_EQ(w.find_with_tag(eng::Name("env")), nullptr);
        EXPECT_EQ(r.log().count_containing(c.line), 1);
        // Frames run before and after the start button, so that both the waiting and the playing
        // mission have to get by without an environment.
        r.step(3);
        s.start_the_game();
        r.step(3);
        EXPECT_EQ(m.hud.get_component<InGameGUI>()->Mode, 0);
    }
}

}  // namespace
