// The mission scene's screen controller on the object tagged "ingamegui": the
// run mode, the in-play controls, item buttons, health gauge, rocket counter,
// pause and leave buttons. The end of the mission is mission_outcome's, beside it.
#pragma once
#include <string>
#include <vector>

#include "engine/asset.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace eng {
template <class T>
class Describe;
class Image;
class Text;
}  // namespace eng
class GameManager;
class player_damage_controller;
class store_item_controller;

class InGameGUI : public eng::Component {
public:
    static void describe(eng::Describe<InGameGUI>& d);
    void awake() override;
    void start() override;

    // ---- run mode: -1 before the start button, 0 playing, 1 paused, 2 ended ----
    int Mode = -1;

    // ---- buttons of the HUD ----
    void paused_btn_pressed();
    void resume_pressed();
    void restart_btn_pressed();
    void home_btn_pressed();
    void air_strike_pressed();
    void medi_kit_pressed();
    void grenade_pressed();
    void rocket_pressed();
    void Weapon_Switch();
    void Duck_Pressed();
    void rate_us_pressed();
    void open_more_games_1();
    void open_privacy_link();
    void fb_pressed() {}

    // ---- calls from the other mission parts ----
    void health_changes(int overall_damage);
    void update_rocket_value(int rockets);
    void rocket_finished();
    void rocket_warning_off();
    void disble_out_of_rocket_panle();
    void shoot_btn_on();
    void shoot_btn_off();
    void show_aim_button();
    void hide_aim_button();
    void enable_para_objs();
    void disable_para_objs();
    void set_items_gui_values(int air_strike_value, int medic_pack_value, int shield_count_value, int rocket,
                              int grenade);
    void refresh_values();
    int GetObjectiveStatus() const { return objectiveIndex; }
    // After 0.3 s of game time the player may fire.
    eng::Routine permit_to_fire();
    void start_play();
    // Hides the in-play controls, mutes the ambience and opens the in-mission store.
    void open_store_for_empty_stock();

    // Objective, timer and progress calls: the HUD shows none of these.
    void HighlightNextObjective() {}
    void show_complete_objective_screen(std::string text) {}
    void Objective_Completed() {}
    void ShowObjectiveStatus(std::string status) {}
    void UpdateLevelTimer(int total_seconds) {}
    void ExplosivesCount() {}
    void ShowControls() {}
    void HideControls() {}
    void StartFade() {}
    void StartFadeAtEnd() {}
    void update_time_gui() {}
    void update_fill_amount(float amount) {}
    void activate_obj() {}
    void disable_obj() {}
    void on_the_warning_text() {}
    void update_soldier_killed() {}

    // Mutes or unmutes the ambient sources: the random sounds and the helicopters.
    void set_ambience_muted(bool muted);

    // ---- scene references ----
    std::vector<eng::ObjectRef> objs_to_disable;  // the in-play controls
    eng::ObjectRef shoot_btn, rocket_btn, rocket_item_btn, zoom_btn, leave_cover_btn, weapon_switch_btn_active;
    eng::ObjectRef pause_panel, adv_obj, store_panel, loading_obj, out_of_rockets;
    eng::Ref<eng::Image> cross_hair;
    std::vector<eng::AssetId> cross_hair_sprites;     // per weapon number
    std::vector<eng::AssetId> header_player_sprites;  // per weapon number
    eng::Ref<eng::Text> air_strike_count, medi_kit_count, rocket_count, health_value_count;
    eng::Ref<eng::Text> grenade_count;  // the grenade button's stock
    eng::Ref<eng::Image> health_img;

    // ---- runtime ----
    eng::ObjectRef player;
    eng::Ref<player_damage_controller> player_damage_script;
    eng::Ref<store_item_controller> store_controller;  // on the object tagged "store_item_controller"
    eng::Ref<GameManager> manager_script;
    eng::ObjectRef ads_obj;
    int total_level_rockets = 0;
    int last_saved_missile_count = 0;
    int player_health = 100;
    int shield_value = 0;
    int total_air_strikes = 0, total_medic_packs = 0, total_shields = 0, total_rocket_pack = 0,
        total_grenade_packs = 0;
    bool can_fire = false;
    bool red_cross_hair = false;
    bool once_call_for_player_damage = true;
    int objectiveIndex = 0;

    static constexpr double fire_permission_delay = 0.3;
    static constexpr float under_attack_percent = 60.0f;

private:
    void set_para_objs_active(bool on);
    void show_stocks();
    player_damage_controller* health_component();
};
