// The weapon selection panel: a carousel of weapon cards (numbered from 1),
// buying the card on show, handing the chosen weapon and its upgrade levels to
// the mission through game_data, and starting the mission.
#pragma once
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
}

class weapon_selection : public eng::Component {
public:
    static void describe(eng::Describe<weapon_selection>& d);
    void on_enable() override;
    void start() override;

    void activate_weapon();
    void disable_all();
    void next_weapon_btn_click(int no);
    void prev_weapon_btn_click();
    // coins_req: the object carrying the card's price (purchase_meta or a text).
    void buy_weapon(eng::ObjectRef coins_req);
    void set_game_data_values();
    void next_pressed(int gun_no);
    void back_pressed();
    void rate_us_pressed();
    void open_store();
    void upgrade_weapon();
    void back_of_upgrade();
    void Show_Banner();
    void Hide_Banner();
    void show_total_coins() {}

    std::vector<eng::ObjectRef> guns;  // entry 0 is no card; 1 to n are the cards
    int total_weapons = 3;
    int current_weapon = 1;
    eng::ObjectRef loading_panel;
    eng::ObjectRef not_enough_coinobj;
    eng::ObjectRef level_sel_panel;
    eng::ObjectRef store_panel;
    eng::ObjectRef weapon_button;
    eng::ObjectRef upgrade_panel;
    eng::ObjectRef ads_obj;
    eng::ObjectRef total_coins_text;

    static bool is_weapon_selection;

private:
    int card_count() const { return guns.empty() ? 0 : static_cast<int>(guns.size()) - 1; }
    // A weapon number made into a real card: below 1 is card 1, past the last is the last.
    int real_card(int number) const;
    void show_card(int number, bool on);
};
