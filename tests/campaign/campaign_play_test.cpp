// The campaign bot end to end, as the player's whole career: from start-up through the menus,
// every mission of a campaign played in order on one store, coins spent on the weapon card and
// in the store, and every mission won, with two seeds.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/platform.h"
#include "engine/platform/settings.h"
#include "engine/platform/store.h"
#include "engine/runner.h"
#include "engine/world.h"
#include "game/bot/campaign_play.h"
#include "game/common/tags.h"
#include "game/player/player_damage_controller.h"
#include "support/net.h"

namespace {

struct CampaignRun {
    bot::CampaignReport report;
    int levels_unlocked = 0;
    int damage_level = 0;
    int errors = 0;
    bool finished = false;
};

// Hurts the player of a running mission badly: the stand-in for a mission that goes wrong.
void hurt_player(eng::World& w) {
    if (w.active_scene() != "1") return;
    eng::GameObject* player = w.find_with_tag(tags::player);
    if (auto* health = player ? player->get_component<player_damage_controller>() : nullptr)
        health->make_damage(1000.0f);
}

// Tries of the mission being played so far (none yet: 0).
int tries_of(const bot::CampaignReport& report, int mission) {
    for (const bot::MissionResult& m : report.missions)
        if (m.mission == mission) return m.tries;
    return 0;
}

// Plays until `done`, hurting the player in every try of mission 1 below `lost_tries`.
CampaignRun play_until(int campaign, std::uint64_t seed, int lost_tries,
                       const std::function<bool(const bot::CampaignReport&)>& done) {
    eng::RunnerOptions options;
    options.seed = seed;
    eng::Runner r(options);
    eng::platform().set_runtime_platform(eng::RuntimePlatform::android);
    // No network: the country lookup fails at once and the menu opens on its main panel.
    eng::settings().set_environment(
        {{"MARKSMAN_GEO_URL", "http://127.0.0.1:" + std::to_string(test::closed_port()) + "/"}});
    EXPECT_TRUE(r.load("startup"));
    bot::CampaignPlay player(campaign, r.store().get_int("levels_unlocked", 1));
    CampaignRun run;
    for (long long frame = 0; frame < 60LL * 60 * 60 * 2 && !player.finished() && !done(player.report());
         ++frame) {
        player.before_frame();
        if (tries_of(player.report(), 1) < lost_tries) hurt_player(r.world());
        r.step();
    }
    run.finished = player.finished();
    run.report = player.report();
    run.levels_unlocked = r.store().get_int("levels_unlocked");
    run.damage_level = r.store().get_int("weapon_1_damage");
    run.errors = static_cast<int>(r.log().count(eng::LogLevel::error));
    return run;
}

CampaignRun play_campaign(int campaign, std::uint64_t seed) {
    return play_until(campaign, seed, 0, [](const bot::CampaignReport&) { return false; });
}

std::string table(const bot::CampaignReport& report) {
    std::string out;
    for (const bot::MissionResult& m : report.missions)
        out += std::to_string(m.mission) + " " + m.outcome + " tries " + std::to_string(m.tries) + "\n";
    return out;
}

// Missions the mission scene holds: its environment list, indexed by mission number from 1.
int missions_in_game() {
    std::ifstream in(std::string(MM_SOURCE_ASSETS) + "/scenes/1.json");
    const nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
    int count = 0;
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& o) {
        for (const nlohmann::json& c : o.value("components", nlohmann::json::array()))
            if (c.value("type", "") == "game_starter")
                count = static_cast<int>(c["fields"].value("env_array", nlohmann::json::array()).size()) - 1;
        for (const nlohmann::json& child : o.value("children", nlohmann::json::array())) walk(child);
    };
    if (!scene.is_discarded())
        for (const nlohmann::json& o : scene.value("objects", nlohmann::json::array())) walk(o);
    return count;
}

void expect_all_won(const std::vector<bot::MissionResult>& missions, int first) {
    ASSERT_EQ(missions.size(), 30u);
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(missions[i].mission, first + i);
        EXPECT_EQ(missions[i].outcome, "won") << "mission " << first + i;
        EXPECT_GT(missions[i].coins, 0) << "mission " << first + i;
    }
}

struct Campaigns : ::testing::TestWithParam<std::uint64_t> {};

TEST_P(Campaigns, CampaignOneIsWonMissionByMissionThroughTheMenus) {
    const CampaignRun run = play_campaign(1, GetParam());
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.report.missions_played, 30) << table(run.report);
    EXPECT_EQ(run.report.missions_won, 30) << table(run.report);
    expect_all_won(run.report.missions, 1);
    EXPECT_TRUE(run.report.prelude.empty());
    EXPECT_EQ(run.levels_unlocked, 31);  // the second campaign is open
    EXPECT_EQ(run.damage_level, 3);      // the coins went into the rifle
    EXPECT_EQ(run.errors, 0);
}

// On a fresh store the second campaign is still closed: campaign 1 is played first, then 31-60.
TEST_P(Campaigns, CampaignTwoIsWonAfterTheFirstOpensIt) {
    if (missions_in_game() < 60) GTEST_SKIP() << "the mission scene holds " << missions_in_game() << " missions";
    const CampaignRun run = play_campaign(2, GetParam());
    ASSERT_TRUE(run.finished);
    expect_all_won(run.report.prelude, 1);
    EXPECT_EQ(run.report.missions_played, 30) << table(run.report);
    EXPECT_EQ(run.report.missions_won, 30) << table(run.report);
    expect_all_won(run.report.missions, 31);
    EXPECT_EQ(run.levels_unlocked, 61);
    EXPECT_EQ(run.errors, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Campaigns, ::testing::Values(1u, 2u));

// A lost mission goes back through the failure panel's home button to the weapon card and is
// played again; after the fourth lost try the campaign stops there, nothing unlocked.
TEST(CampaignPlay, ALostMissionIsTriedAgainFromTheWeaponCardUpToThreeMoreTimes) {
    struct Case {
        const char* name;
        int lost_tries;
        const char* outcome;
        int tries;
    };
    for (const Case& c : {Case{"won at the third try", 2, "won", 3}, Case{"lost four times", 99, "lost", 4}}) {
        SCOPED_TRACE(c.name);
        const CampaignRun run = play_until(1, 1, c.lost_tries, [](const bot::CampaignReport& r) {
            return r.missions_won > 0;
        });
        ASSERT_FALSE(run.report.missions.empty());
        const bot::MissionResult& first = run.report.missions.front();
        EXPECT_EQ(first.mission, 1);
        EXPECT_EQ(first.outcome, c.outcome);
        EXPECT_EQ(first.tries, c.tries);
        EXPECT_EQ(run.report.missions_played, 1);
        EXPECT_EQ(run.levels_unlocked, c.tries == 4 ? 1 : 2);
        EXPECT_EQ(run.finished, c.tries == 4);
        EXPECT_EQ(run.errors, 0);
    }
}

}  // namespace
