// The campaign bot: plays one campaign's missions in order on one store, the way a
// player does, by taps on the real screens only: start-up, main menu, mission list,
// the weapon card (upgrades), the store (consumables), the mission (played by the
// mission bot), its end panel, and back. A lost mission is tried again from the
// weapon card, up to three more times.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/bot/autoplay_bot.h"
#include "game/bot/menu_finger.h"
#include "game/bot/shopping.h"

namespace bot {

struct MissionResult {
    int mission = 0;
    std::string outcome = "none";  // of the last try: "won", "lost", or "none" when it never ended
    int tries = 0;
    int kills = 0;                  // of the last try
    int coins = 0;                  // paid by the last try
    std::vector<std::string> bought;  // before its tries, in order ("damage 2", "medic x1")
};

struct CampaignReport {
    int campaign = 0;
    int missions_played = 0;  // of this campaign
    int missions_won = 0;
    std::vector<MissionResult> missions;
    std::vector<MissionResult> prelude;  // campaign 1, played first when campaign 2 was still closed
};

class CampaignPlay {
public:
    // Campaign 1 is missions 1-30, campaign 2 missions 31-60. `levels_unlocked` is the store's
    // progress at the start: a closed campaign 2 is opened by playing campaign 1 first.
    CampaignPlay(int campaign, int levels_unlocked);

    void before_frame();
    bool finished() const { return finished_; }
    const CampaignReport& report() const { return report_; }

    static constexpr int missions_per_campaign = 30;
    static constexpr int max_tries = 4;                // the first try and three more
    static constexpr int mission_frame_limit = 36000;  // ten minutes of play
    static constexpr int menu_frame_limit = 3600;      // a minute of menus without getting anywhere
    static int first_mission(int campaign) { return (campaign - 1) * missions_per_campaign + 1; }

private:
    void in_mission();
    void after_mission();
    void in_menu();
    void on_weapon_card();
    void in_store();
    void on_mission_list();
    void mission_over(const Report& r);
    void give_up(const std::string& why);
    MissionResult& current();
    int reserve() const;

    int campaign_ = 1;
    int mission_ = 1;       // the mission being played
    int last_mission_ = 30;
    bool finished_ = false;
    CampaignReport report_;
    MenuFinger finger_;
    std::unique_ptr<AutoplayBot> player_;  // the mission bot of the running mission scene
    std::string scene_;
    int frames_in_scene_ = 0;
    int frames_without_progress_ = 0;
    bool try_recorded_ = false;
    bool last_try_won_ = false;
    bool shopped_ = false;       // the store has been visited before this try
    int medic_price_ = 50;  // the single-pack prices as the store last showed them,
    int rocket_price_ = 40; // kept back on the weapon card for the store
    bool rifle_complete_ = false;  // the weapon card showed every stat at its top level
    std::string last_bought_;    // what the last tap bought, confirmed when the coins drop
    int coins_before_tap_ = 0;
};

}  // namespace bot
