/*
 * Takes one campaign from start-up to its last mission, deciding at most one menu tap a frame.
 * before_frame lifts the previous tap, notices a change of scene and hands the frame to the
 * start-up tap, in_menu or in_mission. The menu handlers choose by the panels that show now and
 * repeat their request until the finger grants it. An AutoplayBot plays each mission scene;
 * mission_over turns its report into the try's result and sets up the next mission, a retry or the
 * end. Prices and rifle state read on one screen are kept in members for use on another.
 */
#include "game/bot/campaign_play.h"

#include <algorithm>
#include <cctype>

#include "engine/log.h"
#include "engine/platform/store.h"
#include "engine/ui/graphic.h"
#include "engine/world.h"
#include "game/common/run_state.h"
#include "game/state/stored_keys.h"

namespace bot {
namespace {

// The screens the bot goes through, by their widgets' paths.
constexpr const char* startup_scene = "startup";
constexpr const char* menu_scene = "main_menu";
constexpr const char* mission_scene = "1";
constexpr const char* consent_accept = "Canvas/ConsentDialog/AcceptButton";
constexpr const char* loading_panel = "Canvas/LoadingPanel";
constexpr const char* languages_panel = "Canvas/LanguagesPanel";
constexpr const char* first_language = "Canvas/LanguagesPanel/Language1";
constexpr const char* nec_panel = "Canvas/NecPanel";
constexpr const char* nec_ok = "Canvas/NecPanel/Window/OkButton";
constexpr const char* main_panel = "Canvas/MainPanel";
constexpr const char* main_play = "Canvas/MainPanel/PlayButton";
constexpr const char* mission_list = "Canvas/LevelSelection";
constexpr const char* campaign_buttons = "Canvas/LevelSelection/Campaigns/Campaign";  // + its number
constexpr const char* weapon_panel = "Canvas/CharacterSelection";
constexpr const char* weapon_back = "Canvas/CharacterSelection/BackButton";
constexpr const char* weapon_store = "Canvas/CharacterSelection/StoreButton";
constexpr const char* card = "Canvas/CharacterSelection/Cards/Card1/Owned";
constexpr const char* store_panel = "Canvas/StorePanel";
constexpr const char* store_back = "Canvas/StorePanel/BackButton";
constexpr const char* rocket_tab = "Canvas/StorePanel/Tab3";
constexpr const char* medic_page = "Canvas/StorePanel/Pages/Page1";
constexpr const char* rocket_page = "Canvas/StorePanel/Pages/Page3";
constexpr const char* single_pack = "/Pack0";  // the one-item pack of a page
constexpr const char* hud_end = "HUD/EndPanels/";
// Prompts that may stand over the end panels, with the button that closes each.
constexpr const char* end_prompts[] = {"RateUsCheck/No", "RateUsPanel/Close", "ShareUsPanel/Close",
                                       "DoubledPanel/Ok", "ShareAddedCoins/Ok"};
constexpr const char* success_next = "HUD/EndPanels/SuccessPanel/Next";
constexpr const char* fail_home = "HUD/EndPanels/FailPanel/Home";

std::string lower(std::string_view s) {
    std::string out(s);
    // tolower is defined only for EOF and unsigned char values, hence the cast for a char that may
    // be negative.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The whole number a shown text widget holds, or 0.
int shown_number(const std::string& path) {
    const eng::GameObject* o = eng::world().find(path);
    const auto* text = o ? o->get_component<eng::Text>() : nullptr;
    // Text without a number gives 0 too, which the shopping rules take as no price and never buy
    // at.
    return text ? shopping::price_in(text->text).value_or(0) : 0;
}

shopping::Stock stock() {
    const eng::Store& s = eng::store();
    return {keys::get(s, keys::medic_pack_count), keys::get(s, keys::rocket_count)};
}

int coins() { return keys::get(eng::store(), keys::total_coins); }

}  // namespace

// For campaign 2 the missions run from 31 to 60. With 31 levels unlocked play starts at 31; with
// 30 it starts at 1, and mission_ later runs on from 30 into 31.
CampaignPlay::CampaignPlay(int campaign, int levels_unlocked) : campaign_(campaign) {
    report_.campaign = campaign;
    last_mission_ = first_mission(campaign) + missions_per_campaign - 1;
    // A closed campaign is opened as a player opens it: the one before it is played first.
    mission_ = levels_unlocked >= first_mission(campaign) ? first_mission(campaign) : 1;
}

// Finds the report entry of mission_, adding it on first use, so purchases and all tries of a
// mission share one entry. Comparing the last entry is enough because mission_ never goes back.
// The reference points into a vector and holds only until the next entry is added.
MissionResult& CampaignPlay::current() {
    std::vector<MissionResult>& list = mission_ < first_mission(campaign_) ? report_.prelude : report_.missions;
    if (list.empty() || list.back().mission != mission_) {
        list.push_back({});
        list.back().mission = mission_;
    }
    return list.back();
}

void CampaignPlay::give_up(const std::string& why) {
    eng::log_error("campaign bot: " + why);
    current();  // the mission it stopped at stands in the report, unplayed or unfinished
    finished_ = true;
}

void CampaignPlay::before_frame() {
    // Runs ahead of the finished_ check so that a tap pressed on the last active frame is still
    // lifted.
    finger_.before_frame();
    if (finished_) return;
    eng::World* w = eng::current_world();
    if (!w) return;
    if (w->active_scene() != scene_) {
        scene_ = w->active_scene();
        frames_in_scene_ = 0;
        if (scene_ == mission_scene) {
            // A fresh bot for each mission scene, as its counts and its end-of-mission timer
            // belong to one run.
            player_ = std::make_unique<AutoplayBot>();
            try_recorded_ = false;
        }
    }
    ++frames_in_scene_;
    if (scene_ == mission_scene) return in_mission();
    // Start-up and menu frames both count. Mission frames, a press on the mission's button and a
    // press on PLAY set the count back to 0; purchases do not.
    if (++frames_without_progress_ > menu_frame_limit)
        return give_up("mission " + std::to_string(mission_) + " could not be started from the menus");
    if (scene_ == startup_scene) finger_.tap(consent_accept);
    else if (scene_ == menu_scene) in_menu();
}

void CampaignPlay::in_mission() {
    frames_without_progress_ = 0;
    if (!player_->finished()) {
        player_->before_frame();
        if (frames_in_scene_ > mission_frame_limit) {
            // The try is recorded first with the outcome so far, then the whole campaign ends: a
            // timeout gets no retry.
            mission_over(player_->report());
            give_up("mission " + std::to_string(mission_) + " did not end in " +
                    std::to_string(mission_frame_limit) + " frames");
        }
        return;
    }
    // The scene stays for many frames while the end panel is being tapped, so this flag makes the
    // result count once.
    if (!try_recorded_) {
        try_recorded_ = true;
        mission_over(player_->report());
        if (finished_) return;
    }
    after_mission();
}

void CampaignPlay::mission_over(const Report& r) {
    // Fetched before mission_ moves on, or the result would land in the next mission's entry.
    MissionResult& m = current();
    ++m.tries;
    m.outcome = r.outcome;
    m.kills = r.kills;
    m.coins = r.coins_paid;
    // Any outcome other than "won" is handled as a loss, "none" included.
    last_try_won_ = r.outcome == "won";
    shopped_ = false;
    if (last_try_won_) {
        // Prelude missions count in neither total: on the way to campaign 2, winning mission 30
        // leaves both at 0 and winning 31 makes both 1.
        if (mission_ >= first_mission(campaign_)) ++report_.missions_won;
        if (mission_ >= first_mission(campaign_)) ++report_.missions_played;
        if (mission_ == last_mission_) finished_ = true;
        ++mission_;
        return;
    }
    // Tries add up in the mission's entry, so the first three losses lead to a retry and the
    // fourth ends the campaign. Only then does a lost mission count as played.
    if (m.tries >= max_tries) {
        if (mission_ >= first_mission(campaign_)) ++report_.missions_played;
        eng::log_warning("campaign bot: mission " + std::to_string(mission_) + " lost " +
                         std::to_string(m.tries) + " times; the campaign stops there");
        finished_ = true;
    }
}

// The end panel: prompts closed first, then NEXT after a win or HOME (the weapon card) after a loss.
void CampaignPlay::after_mission() {
    for (const char* prompt : end_prompts) {
        const std::string path = std::string(hud_end) + prompt;
        // While a prompt shows, nothing behind it is tapped. The call is repeated each frame
        // because the finger presses only after the widget has kept still.
        if (MenuFinger::showing(path)) return void(finger_.tap(path));
    }
    finger_.tap(last_try_won_ ? success_next : fail_home);
}

void CampaignPlay::in_menu() {
    // The first panel found showing takes the frame, so the order of these checks decides which
    // one is answered when several show. During loading nothing is tapped.
    if (MenuFinger::showing(loading_panel)) return;
    if (MenuFinger::showing(languages_panel)) return void(finger_.tap(first_language));
    if (MenuFinger::showing(nec_panel)) {
        eng::log_warning("campaign bot: the store refused a purchase (" + last_bought_ + ")");
        return void(finger_.tap(nec_ok));
    }
    if (MenuFinger::showing(store_panel)) return in_store();
    if (MenuFinger::showing(weapon_panel)) return on_weapon_card();
    if (MenuFinger::showing(mission_list)) return on_mission_list();
    if (MenuFinger::showing(main_panel)) finger_.tap(main_play);
}

// Each campaign has its page on the mission list ("MissionList", "MissionList2"), chosen by its
// campaign button; the mission's button is on its campaign's page.
void CampaignPlay::on_mission_list() {
    // Taken from mission_ and not campaign_, as the prelude lies on campaign 1's page. Mission 30
    // gives 29 / 30 + 1 = 1, mission 31 gives 30 / 30 + 1 = 2.
    const int campaign = (mission_ - 1) / missions_per_campaign + 1;
    const std::string page = std::string(mission_list) + "/MissionList" + (campaign > 1 ? std::to_string(campaign) : "");
    const std::string button = page + "/Content/Mission" + std::to_string(mission_) + "/Open";
    if (MenuFinger::showing(button)) {
        if (finger_.tap(button)) frames_without_progress_ = 0;
        return;
    }
    if (!MenuFinger::showing(page)) finger_.tap(std::string(campaign_buttons) + std::to_string(campaign));
}

int CampaignPlay::reserve() const { return shopping::reserve_for(stock(), medic_price_); }

void CampaignPlay::on_weapon_card() {
    if (run::level_no != mission_) return void(finger_.tap(weapon_back));  // another mission was chosen
    // Waits out the pause after a tap, so that a purchase can reach the coins, prices and buttons
    // before the next choice is made from them.
    if (finger_.busy()) return;
    std::vector<shopping::UpgradeRow> rows;
    for (std::string_view stat : shopping::upgrade_order) {
        const std::string row = std::string(card) + "/Upgrade/" + std::string(stat);
        // A stat is open while its upgrade button shows; one with no stored level counts as level
        // 1.
        rows.push_back({stat, MenuFinger::showing(row + "/UpgradeButton"), shown_number(row + "/Price"),
                        eng::store().get_int("weapon_1_" + lower(stat), 1)});
    }
    rifle_complete_ = std::none_of(rows.begin(), rows.end(), [](const shopping::UpgradeRow& r) { return r.open; });
    if (const auto pick = shopping::next_upgrade(rows, coins(), reserve())) {
        const std::string stat(rows[*pick].stat);
        if (finger_.tap(std::string(card) + "/Upgrade/" + stat + "/UpgradeButton")) {
            // Names the level being bought: damage at level 1 is noted as "damage 2".
            last_bought_ = lower(stat) + " " + std::to_string(rows[*pick].level + 1);
            current().bought.push_back(last_bought_);
        }
        return;
    }
    // Reached when no upgrade is to be bought. After the store the card is gone through again
    // before PLAY, so a reserve lowered by buying a kit can still free coins for an upgrade.
    if (!shopped_) {
        finger_.tap(weapon_store);
        return;
    }
    if (finger_.tap(std::string(card) + "/PlayButton")) frames_without_progress_ = 0;
}

void CampaignPlay::in_store() {
    if (finger_.busy()) return;
    const shopping::Stock have = stock();
    // A price is read only while its page shows; otherwise the last one seen stands, at first the
    // member's default.
    if (MenuFinger::showing(medic_page))
        medic_price_ = shown_number(std::string(medic_page) + single_pack + "/Price");
    if (MenuFinger::showing(rocket_page))
        rocket_price_ = shown_number(std::string(rocket_page) + single_pack + "/Price");
    const auto pack = shopping::next_pack(have, coins(), medic_price_, rocket_price_, rifle_complete_);
    if (pack) {
        const bool medic = *pack == shopping::Pack::medic;
        const std::string page = medic ? medic_page : rocket_page;
        // Opening the tab is a tap of its own; the purchase is decided anew on a later frame.
        if (!MenuFinger::showing(page)) {
            finger_.tap(medic ? "Canvas/StorePanel/Tab1" : rocket_tab);
            return;
        }
        if (finger_.tap(page + single_pack + "/BuyButton")) {
            last_bought_ = medic ? "medic x1" : "rocket x1";
            current().bought.push_back(last_bought_);
        }
        return;
    }
    // Without this flag the weapon card would send the bot straight back here.
    if (finger_.tap(store_back)) shopped_ = true;
}

}  // namespace bot
