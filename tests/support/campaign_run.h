// Test helper: the campaign bot playing from start-up on a fresh store, in-process, without
// network, with the figures a campaign test checks; and the number of missions the game holds.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/bot/campaign_play.h"

namespace test {

struct CampaignRun {
    bot::CampaignReport report;
    int levels_unlocked = 0;
    int damage_level = 0;
    int errors = 0;
    bool finished = false;
};

// Plays campaign `campaign` until the bot is done or `done` holds, hurting the player to death
// in every try of mission 1 below `lost_tries` (a mission that goes wrong).
CampaignRun play_until(int campaign, std::uint64_t seed, int lost_tries,
                       const std::function<bool(const bot::CampaignReport&)>& done);
CampaignRun play_campaign(int campaign, std::uint64_t seed);

// Missions the mission scene holds: its environment list, indexed by mission number from 1.
int missions_in_game();
// "mission outcome tries" per line, for failure messages.
std::string table(const bot::CampaignReport& report);
// Missions first..first+29, each won and paid.
void expect_all_won(const std::vector<bot::MissionResult>& missions, int first);

}  // namespace test
