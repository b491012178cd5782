// One weapon card's ownership: the locked look (price and buy button) or the
// owned look (play and equip), and the card's equip / equipped buttons.
#pragma once
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
}

class guns : public eng::Component {
public:
    static void describe(eng::Describe<guns>& d);
    void awake() override;
    void on_enable() override { activate_lock_unlock(); }

    // Writes the ownership key's default; weapon 1 is always owned.
    void set_player_prefs();
    void activate_lock_unlock();

    int this_weapon_no = 1;
    eng::ObjectRef locked_obj;
    eng::ObjectRef unlocked_obj;
    int max_upgrade_limit = 5;
    std::string weapon_string;
};

class equip_weapon_buttons : public eng::Component {
public:
    static void describe(eng::Describe<equip_weapon_buttons>& d);
    void on_enable() override { activate_equip_btn(); }
    void start() override { activate_equip_btn(); }

    // "Equipped" on the card of the selected weapon, "equip" on the others.
    void activate_equip_btn();
    void get_weapons_number();
    // Selects the card on show (through the weapon selection) and refreshes the buttons.
    void btn_equip();
    void set_data_values();

    eng::ObjectRef equip_btn_obj;
    eng::ObjectRef equiped_btn_obj;
    int my_weapon_no = -1;
    int weapon_no = 0;
};

// The 3D characters behind the cards: one shown at a time.
class character_selection_env : public eng::Component {
public:
    static void describe(eng::Describe<character_selection_env>& d);
    void make_charater_on(int id);
    void make_allcharater_off();

    std::vector<eng::ObjectRef> characters;
};
