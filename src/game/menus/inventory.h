// Upgrade rows of the weapon cards: one stat level of one weapon ("weapon_" +
// n + "_" + stat) with its bar, next price and upgrade button; a read-only
// bar; a clip-size row drawn as level marks; and the separate upgrade screen.
#pragma once
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "game/state/stored_keys.h"

namespace eng {
template <class T>
class Describe;
class Image;
class Text;
}  // namespace eng

class inventory : public eng::Component {
public:
    static void describe(eng::Describe<inventory>& d);
    void awake() override { set_player_prefs(); }
    void on_enable() override { fill_bar(); }

    void set_player_prefs();
    void fill_bar();
    void upgrade_pressed();
    void show_total_coins();

    std::string inventory_name;  // "clipsize", "damage", "stability" or "health"
    int weapon_number = 1;
    int initial_value = 1;
    int final_value = 3;
    std::vector<int> upgrade_prices;  // by level: the price of reaching it
    eng::Ref<eng::Text> upgrade_price_text;
    eng::ObjectRef upgrade_btn;
    eng::ObjectRef Upgraded_text;
    eng::ObjectRef not_enough_coinobj;
    eng::Ref<eng::Image> bar_image;

    keys::BuiltIntKey weapon_name;  // the stored key
    int next_invent_no = 0;
};

class bar_fill : public eng::Component {
public:
    static void describe(eng::Describe<bar_fill>& d);
    void awake() override { set_player_prefs(); }
    void on_enable() override { fill_bar(); }

    void set_player_prefs();
    void fill_bar();

    std::string inventory_name;
    int weapon_number = 1;
    int initial_value = 1;
    int final_value = 3;
    eng::Ref<eng::Image> bar_image;
    keys::BuiltIntKey weapon_name;  // the stored key
    // Only shows the level (the store's weapon pages, also open inside a mission): the weapon
    // being set up for the next mission keeps its clip size.
    bool show_only = false;
};

class clip_size_controller : public eng::Component {
public:
    static void describe(eng::Describe<clip_size_controller>& d);
    void awake() override { set_player_prefs(); }
    void on_enable() override { activate_blips(); }

    void set_player_prefs();
    void activate_blips();

    int weapon_number = 1;
    int initial_value = 1;
    int final_value = 3;
    eng::Ref<eng::Text> upgrade_price_text;
    eng::ObjectRef upgrade_btn;
    std::vector<eng::ObjectRef> blips;  // level marks from entry 1
    std::vector<int> upgrade_prices;
    std::string weapon_name;  // the weapon number as text
};

// An upgrade screen with one entry per weapon; it opens on GameManager.weapon_upgrade_no.
class weapons_upgrade : public eng::Component {
public:
    static void describe(eng::Describe<weapons_upgrade>& d);
    void on_enable() override;

    void activate_weapon(int num);
    void disable_all();
    void show_total_coins();
    void back_pressed();

    std::vector<eng::ObjectRef> guns;
    eng::ObjectRef weapons_selection_panel;
    int current_weapon = 0;
};
