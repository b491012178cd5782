// A stand-in for the in-mission store until the real store panel arrives: it
// stops time while it is open in a mission, remembers the page and the panel
// it was opened from, and its back button returns to the game.
#pragma once
#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
}

class mission_store_panel : public eng::Component {
public:
    static void describe(eng::Describe<mission_store_panel>& d);
    void on_enable() override;
    void on_disable() override;

    void open_store_panel_no(int page) { panel_to_activate = page; }
    void set_prev_panel(eng::ObjectRef panel) { prev_panel = panel; }
    // Closes the store and brings the in-play controls back.
    void back_pressed();

    int panel_to_activate = 1;
    eng::ObjectRef prev_panel;
};
