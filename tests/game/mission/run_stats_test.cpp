// What a run reports of its mission: the mission played (after the bootstrap's
// correction of numbers outside the campaigns) and the environment's name, taken
// from the place copied into the environment when it holds one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>

#include "engine/runner.h"
#include "engine/scene_loader.h"
#include "game/mission/environment_name.h"

namespace {

TEST(EnvironmentName, APlaceInsideTheEnvironmentNamesItElseTheEnvironmentItself) {
    eng::Runner r;
    eng::World& w = r.world();
    const eng::PrefabRef place =
        eng::parse_prefab(w, R"({"name": "harbour", "children": [{"name": "Terrain"}]})", "harbour.json",
                          "env/places/harbour");
    const eng::PrefabRef prop = eng::parse_prefab(w, R"({"name": "Crate"})", "crate.json", "props/crate");
    ASSERT_TRUE(place && prop);

    eng::GameObject& bare = w.create_object("Env_Mission_7");
    EXPECT_EQ(mission::environment_name(bare), "Env_Mission_7");

    // Other prefab copies are no place; a place deeper down is found; the nearest place wins.
    eng::GameObject& env = w.create_object("Env_Mission_31");
    eng::GameObject& dressing = w.create_object("Dressing", &env);
    w.instantiate(prop, &env);
    EXPECT_EQ(mission::environment_name(env), "Env_Mission_31");
    w.instantiate(place, &dressing)->set_name("deep_harbour");
    EXPECT_EQ(mission::environment_name(env), "deep_harbour");
    w.instantiate(place, &env);
    EXPECT_EQ(mission::environment_name(env), "harbour");
}

// The game itself, headless, for one frame of a mission.
nlohmann::json run_mission(const std::string& mission) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("marksman-stats-" + std::to_string(::getpid()) + "-" + mission);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto stats = dir / "stats.json";
    const std::string command = std::string(MM_MARKSMAN_EXE) + " --headless --mission " + mission +
                                " --frames 1 --stats " + stats.string() + " --data-dir " + (dir / "data").string() +
                                " > " + (dir / "out.txt").string() + " 2>&1";
    nlohmann::json j;
    if (std::system(command.c_str()) == 0) {
        std::ifstream in(stats);
        j = nlohmann::json::parse(in, nullptr, false);
    }
    std::filesystem::remove_all(dir);
    return j;
}

TEST(RunStats, ReportTheMissionPlayedAndItsEnvironment) {
    struct Case {
        const char* asked;
        int played;
        const char* environment;
        int warnings;
    };
    for (const Case& c : {Case{"3", 3, "town_rooftops", 0}, Case{"16", 16, "dusk_town", 0},
                          Case{"60", 60, "desert_compound", 0}, Case{"0", 1, "quarry", 1},
                          Case{"-3", 1, "quarry", 1}, Case{"61", 1, "quarry", 1}, Case{"99", 1, "quarry", 1}}) {
        SCOPED_TRACE(c.asked);
        const nlohmann::json j = run_mission(c.asked);
        ASSERT_TRUE(j.is_object());
        EXPECT_EQ(j.value("mission", -100), c.played);
        EXPECT_EQ(j.value("environment", std::string("(none)")), c.environment);
        EXPECT_EQ(j.value("warnings", -1), c.warnings);
        EXPECT_EQ(j.value("errors", -1), 0);
    }
}

}  // namespace
