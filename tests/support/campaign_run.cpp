/*
 * Lets the campaign bot play in an in-process runner and gathers what tests compare: the bot's
 * report, two values from the store and the count of error lines. In each frame the bot acts
 * first, then the player may be hurt, then the engine steps. The remaining helpers count missions
 * straight from the scene file and turn reports into text or expectations.
 */
#include "support/campaign_run.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/platform/platform.h"
#include "engine/platform/settings.h"
#include "engine/platform/store.h"
#include "engine/runner.h"
#include "engine/world.h"
#include "game/common/tags.h"
#include "game/player/player_damage_controller.h"
#include "support/net.h"

namespace test {

namespace {

// Hurts the player of a running mission badly: the stand-in for a mission that goes wrong.
void hurt_player(eng::World& w) {
    // Missions run in scene "1"; in other scenes, or while no player with a damage controller
    // exists, this does nothing.
    if (w.active_scene() != "1") return;
    eng::GameObject* player = w.find_with_tag(tags::player);
    if (auto* health = player ? player->get_component<player_damage_controller>() : nullptr)
        health->make_damage(1000.0f);
}

// Tries of the mission being played so far (none yet: 0).
int tries_of(const bot::CampaignReport& report, int mission) {
    // Searches only report.missions, so a mission played as part of the prelude counts as 0 tries.
    for (const bot::MissionResult& m : report.missions)
        if (m.mission == mission) return m.tries;
    return 0;
}

}  // namespace

CampaignRun play_until(int campaign, std::uint64_t seed, int lost_tries,
                       const std::function<bool(const bot::CampaignReport&)>& done) {
    eng::RunnerOptions options;
    options.seed = seed;
    eng::Runner r(options);
    eng::platform().set_runtime_platform(eng::RuntimePlatform::android);
    // No network: the country lookup fails at once and the menu opens on its main panel.
    eng::settings().set_environment(
        {{"MARKSMAN_GEO_URL", "http://127.0.0.1:" + std::to_string(closed_port()) + "/"}});
    EXPECT_TRUE(r.load("startup"));
    bot::CampaignPlay player(campaign, r.store().get_int("levels_unlocked", 1));
    CampaignRun run;
    // The cap is 432,000 frames, two hours at 60 a second, so a stuck bot ends with finished false
    // instead of hanging the test. done is asked before the first frame too.
    for (long long frame = 0; frame < 60LL * 60 * 60 * 2 && !player.finished() && !done(player.report());
         ++frame) {
        player.before_frame();
        // With lost_tries = 2 the player is hurt while the report shows 0 or 1 tries and left
        // alone from 2 on; with 0 this never happens.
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
    // No lost tries and a predicate that never holds: only the bot finishing or the frame cap ends
    // the run.
    return play_until(campaign, seed, 0, [](const bot::CampaignReport&) { return false; });
}

std::string table(const bot::CampaignReport& report) {
    std::string out;
    for (const bot::MissionResult& m : report.missions)
        out += std::to_string(m.mission) + " " + m.outcome + " tries " + std::to_string(m.tries) + "\n";
    return out;
}

int missions_in_game() {
    std::ifstream in(std::string(MM_SOURCE_ASSETS) + "/scenes/1.json");
    // With exceptions turned off, a missing or malformed file gives a discarded value, and the
    // count stays 0.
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
    // Guards the indexing below. A failed ASSERT leaves only this function, so the calling test
    // carries on.
    ASSERT_EQ(missions.size(), 30u);
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(missions[i].mission, first + i);
        EXPECT_EQ(missions[i].outcome, "won") << "mission " << first + i;
        EXPECT_GT(missions[i].coins, 0) << "mission " << first + i;
    }
}

}  // namespace test
