// The mission's look (env_start_meta): the sky chosen per start-effects mode,
// its ambient colour on the sun and the fog, the fog density range and the
// no-fog environment, the place's fog from the per-mission fog tables; and the
// bounds mends for short or broken sky tables.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>

#include "engine/render_components.h"
#include "engine/scene_loader.h"
#include "game/mission/env_start_meta.h"
#include "mission_fixture.h"

namespace {

// This sky is not in the list below, so a look that nobody changed can be told from a chosen one.
const eng::AssetId kScenesSky{"material", "sky/none"};
const std::vector<eng::AssetId> kSkies = {{"material", "sky/day"}, {"material", "sky/dusk"}, {"material", "sky/night"}};
// The entry at each index belongs to the sky at the same index, and all three differ. After a
// random choice a test can therefore find the sky first and look up the colour it must have
// brought.
const std::vector<eng::Color> kAmbient = {{0.1f, 0.1f, 0.1f, 1}, {0.2f, 0.2f, 0.2f, 1}, {0.3f, 0.3f, 0.3f, 1}};

// Builds the smallest world that env_start_meta needs: render settings in a known state and one
// white sun to tint.
struct Look : ::testing::Test {
    eng::Runner r;
    eng::World& w = r.world();
    // A reference to the world's own settings, so assigning to it resets the world and reading it
    // shows what the component changed.
    eng::RenderSettings& look = w.render_settings();
    eng::Light* sun = nullptr;

    // Tests with a table of cases also call this between cases. It resets the settings and adds
    // another white light, and sun then points to the newest one, so a tint from an earlier case
    // cannot leak into the next.
    void SetUp() override {
        look = {};
        look.sky = kScenesSky;
        eng::GameObject& light = w.create_object("Sun");
        sun = &light.add_component<eng::Light>();
        sun->color = eng::colors::white;
    }
    // An environment on its own, with or without the no-fog switch.
    void environment(bool should_not_fog) {
        std::string json = std::string(R"({"name": "Env", "tag": "env", "components": [{"type": "array_start_pos",
            "fields": {"isFlyLevel": false, "is_cutscene": false, "should_not_fog": )") +
                           (should_not_fog ? "true" : "false") + "}}]}";
        w.instantiate(eng::parse_prefab(w, json, "env.json", "env"));
    }
    // The order matters here. The mission number is set before the component wakes, the defaults
    // go in before setup so that a case can override them, and one step is run afterwards so that
    // the look is applied when this returns.
    env_start_meta& meta(int mission, const std::function<void(env_start_meta&)>& setup) {
        GameManager::level_no = mission;
        eng::GameObject& o = w.create_dormant("EnvStartMeta", nullptr);
        env_start_meta& m = o.add_component<env_start_meta>();
        m.skyboxes = kSkies;
        m.ambient_color = kAmbient;
        m.dir_light = eng::Ref<eng::Light>(sun);
        setup(m);
        w.wake(o);
        r.step(1);
        return m;
    }
    int chosen_sky() const {
        for (std::size_t i = 0; i < kSkies.size(); ++i)
            if (look.sky == kSkies[i]) return static_cast<int>(i);
        // Reached when the sky is none of the three, which callers use to notice that nothing was
        // chosen.
        return -1;
    }
};

TEST_F(Look, SkyChoiceByMode) {
    struct Case {
        const char* name;
        start_effects mode;
        int mission;
        std::vector<int> table;
        int random_after_no;
        // When this is empty the case accepts whichever sky came up, but its colours must still
        // match that sky.
        std::optional<int> sky;  // empty: any of the skies, at random
        const char* logged;
    };
    // The mission number is the index into the table: mission 2 with {0, 0, 2} gets sky 2. Mission
    // 4 lies past random_after_no = 3, so its entry 1 is ignored and the sky is random. An entry
    // of 7 with three skies falls back to a random one with a warning. An entry of -1 is a silent
    // request for a random sky in public_seq, but is logged in random_after.
    const Case cases[] = {
        {"table entry", start_effects::public_seq, 2, {0, 0, 2}, 0, 2, nullptr},
        {"table entry -1 means random", start_effects::public_seq, 1, {0, -1}, 0, {}, nullptr},
        {"mission beyond the table", start_effects::public_seq, 5, {0, 1}, 0, {}, nullptr},
        {"table entry beyond the skies", start_effects::public_seq, 1, {0, 7}, 0, {}, "public_seq_array[1] = 7"},
        {"fixed up to random_after_no", start_effects::random_after, 1, {0, 1}, 3, 1, nullptr},
        {"random after random_after_no", start_effects::random_after, 4, {0, 1, 1, 1, 1}, 3, {}, nullptr},
        {"-1 entry before random_after_no", start_effects::random_after, 2, {0, 0, -1}, 3, {},
         "public_seq_array[2] = -1"},
        {"random", start_effects::random, 1, {0, 0}, 0, {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The log keeps the lines of earlier cases, so only the growth in warnings belongs to this
        // one.
        const int warnings = r.log().count(eng::LogLevel::warning);
        meta(c.mission, [&](env_start_meta& m) {
            m.start_effects_type = c.mode;
            m.public_seq_array = c.table;
            m.random_after_no = c.random_after_no;
        });
        const int a = chosen_sky();
        // Stops the test if no sky from the list was set, because a is used as an index just below
        // and -1 would read outside the colours.
        ASSERT_GE(a, 0) << look.sky.str();
        if (c.sky) {
            EXPECT_EQ(a, *c.sky);
        }
        EXPECT_EQ(look.ambient, kAmbient[a]);
        EXPECT_EQ(look.fog_color, kAmbient[a]);
        // Only random_after tints the sun.
        EXPECT_EQ(sun->color, c.mode == start_effects::random_after ? kAmbient[a] : eng::colors::white);
        EXPECT_EQ(r.log().count(eng::LogLevel::warning) - warnings, c.logged ? 1 : 0);
        if (c.logged) {
            EXPECT_EQ(r.log().count_containing(c.logged), 1);
        }
    }
}

TEST_F(Look, RandomSkiesCoverTheWholeList) {
    std::set<int> seen;
    // The seeds are fixed, so the set of skies found is the same in every run. A choice that could
    // never reach the first or the last sky would leave a gap in the set.
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        // Each seed gets a runner and a world of its own, so that every choice starts from a fresh
        // random source and not from where the previous one ended.
        eng::Runner fresh({.seed = seed});
        eng::World& fw = fresh.world();
        GameManager::level_no = 1;
        eng::GameObject& o = fw.create_dormant("EnvStartMeta", nullptr);
        env_start_meta& m = o.add_component<env_start_meta>();
        m.skyboxes = kSkies;
        m.ambient_color = kAmbient;
        fw.wake(o);
        fresh.step(1);
        for (std::size_t i = 0; i < kSkies.size(); ++i)
            if (fw.render_settings().sky == kSkies[i]) seen.insert(static_cast<int>(i));
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

TEST_F(Look, SeqModeLeavesTheScenesLook) {
    // A copy, not a reference: look refers to the live settings, and comparing those with
    // themselves would pass whatever the component did.
    const eng::RenderSettings before = look;
    meta(1, [](env_start_meta& m) { m.start_effects_type = start_effects::seq; });
    EXPECT_EQ(look.sky, before.sky);
    EXPECT_EQ(look.ambient, before.ambient);
    EXPECT_EQ(look.fog_density, before.fog_density);
    EXPECT_EQ(sun->color, eng::colors::white);
}

TEST_F(Look, FogDensityAndTheNoFogEnvironment) {
    struct Case {
        const char* name;
        start_effects mode;
        fog_checker fog;
        bool should_not_fog;
        float expected;  // < 0: random within [0.01, 0.5]
    };
    // The no-fog environment pins the density to the lower limit of 0.01 in the random and
    // random_after modes, while public_seq still draws one from the range. With fog switched off,
    // neither the density nor the colour is touched.
    const Case cases[] = {
        {"random density", start_effects::random, fog_checker::use_fog, false, -1},
        {"no-fog environment", start_effects::random, fog_checker::use_fog, true, 0.01f},
        {"no-fog environment, random_after", start_effects::random_after, fog_checker::use_fog, true, 0.01f},
        {"public_seq ignores the no-fog switch", start_effects::public_seq, fog_checker::use_fog, true, -1},
        {"fog off", start_effects::random, fog_checker::no_fog, false, 0.7f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The starting density of 0.7 lies above the range of 0.01 to 0.5, and black is none of
        // the ambient colours, so values left alone cannot be mistaken for values that were set.
        look.fog_density = 0.7f;
        look.fog_color = eng::colors::black;
        environment(c.should_not_fog);
        meta(1, [&](env_start_meta& m) {
            m.start_effects_type = c.mode;
            m.fog_value = c.fog;
            m.fog_intial_value = 0.01f;
            m.fog_final_value = 0.5f;
        });
        if (c.expected < 0) {
            EXPECT_GE(look.fog_density, 0.01f);
            EXPECT_LE(look.fog_density, 0.5f);
            // The lower limit itself is ruled out because it is what a no-fog environment gives; a
            // random density has to be told apart from that.
            EXPECT_NE(look.fog_density, 0.01f);
        } else {
            EXPECT_EQ(look.fog_density, c.expected);
        }
        if (c.fog == fog_checker::no_fog) {
            EXPECT_EQ(look.fog_color, eng::colors::black);
        }
        // The environment is found by its tag, so this one has to be gone before the next case
        // adds its own. The step gives the world a frame to finish removing it.
        eng::destroy(*w.find_with_tag(eng::Name("env")));
        r.step(1);
    }
}

// The per-mission fog tables: the mission's entry in both table modes; beyond the tables, or in the random
// mode, the sky's colour and the default range; an environment without fog still wins; a range that is
// not one is one log line and the default range.
TEST_F(Look, PlaceFogFromThePerMissionTables) {
    // Differs from every ambient colour, so the fog's colour shows whether it came from the fog
    // table or from the sky.
    const eng::Color haze{0.8f, 0.7f, 0.6f, 1};
    struct Case {
        const char* name;
        start_effects mode;
        int mission;
        bool should_not_fog;
        eng::Vec2 table_range;
        eng::Color fog;
        eng::Vec2 expected;  // least, most
        int warnings;
    };
    // The fog tables hold entries for missions 0 and 1 only, so mission 2 falls back to the sky's
    // colour and the range 0.01 to 0.05. A no-fog environment keeps the table's colour but pins
    // the density to 0.01. A range that is reversed or negative loses only its densities: the
    // colour still comes from the table, and one warning is logged.
    const Case cases[] = {
        {"random_after", start_effects::random_after, 1, false, {0.2f, 0.3f}, haze, {0.2f, 0.3f}, 0},
        {"public_seq", start_effects::public_seq, 1, false, {0.2f, 0.3f}, haze, {0.2f, 0.3f}, 0},
        {"beyond the tables", start_effects::random_after, 2, false, {0.2f, 0.3f}, kAmbient[1], {0.01f, 0.05f}, 0},
        {"beyond random_after_no", start_effects::random_after, 4, false, {0.2f, 0.3f}, kAmbient[1], {0.01f, 0.05f}, 0},
        {"random mode", start_effects::random, 1, false, {0.2f, 0.3f}, kAmbient[1], {0.01f, 0.05f}, 0},
        {"no-fog environment", start_effects::random_after, 1, true, {0.2f, 0.3f}, haze, {0.01f, 0.01f}, 0},
        {"least above most", start_effects::random_after, 1, false, {0.3f, 0.2f}, haze, {0.01f, 0.05f}, 1},
        {"negative", start_effects::random_after, 1, false, {-0.1f, 0.2f}, haze, {0.01f, 0.05f}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const int warned = r.log().count_containing("public_fog_densities[1] is not a range");
        environment(c.should_not_fog);
        meta(c.mission, [&](env_start_meta& m) {
            m.start_effects_type = c.mode;
            m.random_after_no = 3;
            // All entries lead to the same sky and the same colour, so even a case that picks its
            // sky at random has one known fog colour to compare with.
            m.public_seq_array = {1, 1, 1, 1, 1};
            m.skyboxes = {kSkies[1], kSkies[1], kSkies[1]};
            m.ambient_color = {kAmbient[1], kAmbient[1], kAmbient[1]};
            // The default range ends at 0.05, well below the table's 0.2 to 0.3. Since the two do
            // not overlap, the density alone shows which of them was used.
            m.fog_intial_value = 0.01f;
            m.fog_final_value = 0.05f;
            m.public_fog_colors = {haze, haze};
            m.public_fog_densities = {c.table_range, c.table_range};
        });
        EXPECT_EQ(look.fog_color, c.fog);
        EXPECT_GE(look.fog_density, c.expected.x);
        EXPECT_LE(look.fog_density, c.expected.y);
        // Counted as growth since the start of the case, because two of the cases log this same
        // message.
        EXPECT_EQ(r.log().count_containing("public_fog_densities[1] is not a range") - warned, c.warnings);
        eng::destroy(*w.find_with_tag(eng::Name("env")));
        r.step(1);
    }
}

TEST_F(Look, ShortTablesKeepTheScenesLookWithOneLogLine) {
    // With no skies there is nothing to choose from, so the scene keeps its own sky, and the log
    // says so once instead of the list being read out of bounds.
    meta(1, [](env_start_meta& m) { m.skyboxes.clear(); });
    EXPECT_EQ(look.sky, kScenesSky);
    EXPECT_EQ(r.log().count_containing("skyboxes is empty"), 1);

    SetUp();
    const eng::Color ambient = look.ambient;
    meta(1, [](env_start_meta& m) {
        // With a single sky the choice can only be entry 0, which is why the expected message
        // names that entry.
        m.skyboxes = {kSkies[0]};
        m.ambient_color.clear();
    });
    // The sky is still applied when its colour is missing; only the ambient colour stays as it
    // was. One short table does not undo what the other one provides.
    EXPECT_EQ(look.sky, kSkies[0]);
    EXPECT_EQ(look.ambient, ambient);
    EXPECT_EQ(sun->color, eng::colors::white);
    EXPECT_EQ(r.log().count_containing("ambient_color has no entry 0"), 1);
}

// Each mission's fog is its place's (the quarry's sandy haze, the snow base's white, the dusk town's
// heavy fog); under a sky of the mission's own (mission 16 at night in the dusk town) in that sky's colour;
// an environment without fog (mission 3) keeps the thin one.
TEST(MissionLook, SceneOneUsesTheMissionsSkyAndTintsTheSun) {
    // Unlike the cases above, these run on the game's real scene, so they check the tables stored
    // in it as well as the code that reads them.
    struct Case {
        int mission;
        const char* sky;
        eng::Color ambient;
        eng::Color fog;
        eng::Vec2 density;  // least, most
    };
    for (const Case& c :
         {Case{1, "material:sky/day", {0.55f, 0.57f, 0.6f, 1}, {0.8f, 0.78f, 0.72f, 1}, {0.002f, 0.003f}},
          Case{3, "material:sky/dusk", {0.7f, 0.5f, 0.4f, 1}, {0.7f, 0.5f, 0.4f, 1}, {0.002f, 0.002f}},
          Case{16, "material:sky/night", {0.15f, 0.17f, 0.25f, 1}, {0.15f, 0.17f, 0.25f, 1}, {0.018f, 0.022f}},
          Case{19, "material:sky/overcast", {0.5f, 0.52f, 0.55f, 1}, {0.82f, 0.85f, 0.9f, 1}, {0.006f, 0.008f}},
          Case{36, "material:sky/night", {0.15f, 0.17f, 0.25f, 1}, {0.15f, 0.17f, 0.25f, 1}, {0.002f, 0.003f}}}) {
        SCOPED_TRACE(c.mission);
        eng::Runner r;
        // Set before loading, since the scene picks its look from this number by the end of the
        // first frame.
        GameManager::level_no = c.mission;
        ASSERT_TRUE(r.load("1"));
        r.step(1);
        const eng::RenderSettings& look = r.world().render_settings();
        EXPECT_EQ(look.sky.str(), c.sky);
        EXPECT_EQ(look.ambient, c.ambient);
        EXPECT_EQ(look.fog_color, c.fog);
        EXPECT_TRUE(look.fog);
        EXPECT_GE(look.fog_density, c.density.x);
        EXPECT_LE(look.fog_density, c.density.y);
        // The sun carries the sky's colour here, which in the mode cases above happens only with
        // random_after.
        EXPECT_EQ(r.world().find_object_of_type<eng::Light>()->color, c.ambient);
        // No message about the fog tables may appear: a mission without a usable entry would
        // quietly get the default range, and this shows that none of these five does so with a
        // warning.
        EXPECT_EQ(r.log().count_containing("public_fog"), 0);
    }
}

}  // namespace
