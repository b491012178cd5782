// The rate prompt: opens the store page to rate the game, or closes (in the
// main menu, closing it quits the application).
#pragma once
#include "engine/component.h"

namespace eng {
template <class T>
class Describe;
}

class rate_us_panel : public eng::Component {
public:
    static void describe(eng::Describe<rate_us_panel>& d);
    void on_enable() override { is_rate_us = true; }

    void rate_us_pressed();
    void rate_us_ingame_pressed();
    void close_ingame_pressed();
    void close_main_menu_pressed();

    // A rate panel is showing.
    static bool is_rate_us;

private:
    void close();
    bool open_store_page();
};
