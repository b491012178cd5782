// The consumables store panel (tag "store"), shared by the main menu and the
// mission HUD: four pages with tabs, pack-size highlights, buying medic kits,
// air strikes and rockets for coins, and the way back to the panel it was
// opened from. In a mission the game's time stands still while it is open.
#pragma once
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
}

class store_selection : public eng::Component {
public:
    static void describe(eng::Describe<store_selection>& d);
    void on_enable() override;
    void start() override;
    void on_disable() override;

    void button_item_clicked(int no);
    void open_store_panel_no(int temp);
    void medikit_btn_pressed(int no);
    void airstrike_btn_pressed(int no);
    void rocket_btn_pressed(int no);
    // obj_clicked: the pressed buy button, carrying the pack's purchase_meta.
    void buy_medic_pack(eng::ObjectRef obj_clicked);
    void buy_air_strike_pack(eng::ObjectRef obj_clicked);
    void buy_rocket_pack(eng::ObjectRef obj_clicked);
    void get_count_of_items();
    void show_values_function();
    void back_pressed();
    void back_simple();
    void header_off();
    void set_prev_panel(eng::ObjectRef obj) { prev_panel = obj; }
    void set_prev_1_panel(eng::ObjectRef obj) { prev_panel_1 = obj; }
    void prev_panel_store(eng::ObjectRef obj);
    void prev_panel_1_store(eng::ObjectRef obj);
    void open_nec_panel();
    void Hide_Banner();
    void particles_play_stop(int) {}
    void set_player_prefs() {}

    std::vector<eng::ObjectRef> store_item = std::vector<eng::ObjectRef>(4);         // pages
    std::vector<eng::ObjectRef> store_item_button = std::vector<eng::ObjectRef>(4);  // each page's tab highlight
    int panel_to_activate = 1;
    static constexpr int first_page = 0;  // the weapons
    std::vector<eng::ObjectRef> medikit_acitve;
    std::vector<eng::ObjectRef> airstrike_acitve;
    std::vector<eng::ObjectRef> rocket_acitve;
    eng::ObjectRef nec_panel;
    eng::ObjectRef prev_panel;
    eng::ObjectRef prev_panel_1;
    eng::ObjectRef ads_obj;
    eng::ObjectRef play_particles;

    bool is_game_play = false;
    int total_coins = 0;
    int total_medi_pack = 0;
    int total_air_strike_pack = 0;
    int total_grenade_pack = 0;
    int total_rocket_pack = 0;

private:
    enum class Pack { medic, air_strike, rocket };
    void buy(Pack kind, const eng::ObjectRef& button);
    void show_page(int no);
    static void highlight(const std::vector<eng::ObjectRef>& list, int no);
    void hide_store();
    bool back_from_notice_ = false;  // hidden behind the notice: its OK reopens the same page
};

// The not-enough-coins notice (tag "nec"): OK returns to the panel it was opened over.
class not_enough_coins_notice : public eng::Component {
public:
    static void describe(eng::Describe<not_enough_coins_notice>& d);
    void on_enable() override;

    void set_prev_panel(eng::ObjectRef setter_obj) { prev_panel = setter_obj; }
    void ok_pressed();
    void show_val();

    eng::ObjectRef prev_panel;
    eng::ObjectRef ads_obj;
    eng::ObjectRef main_menu_panel;
};

// An item detail panel: one entry of its pictures, upgrade rows and buttons at a time.
class store_item_open : public eng::Component {
public:
    static void describe(eng::Describe<store_item_open>& d);
    void start() override;

    void item_clicked(int no);
    void back_pressed();

    std::vector<eng::ObjectRef> items = std::vector<eng::ObjectRef>(3);
    std::vector<eng::ObjectRef> items_upgrade = std::vector<eng::ObjectRef>(3);  // entries may be empty
    std::vector<eng::ObjectRef> items_button = std::vector<eng::ObjectRef>(3);
    bool is_gun = false;  // entries are indexed by weapon number

private:
    void hide_entries();
};
