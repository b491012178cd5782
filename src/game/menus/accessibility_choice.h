// One two-way accessibility choice on the settings page (subtitles, the left-handed
// HUD, the crosshair's colours, the fire button's way): its row's first button stores
// 1, its second 0, and the chosen one wears its "Selected" bar.
#pragma once
#include <string>

#include "engine/component.h"

namespace eng {
template <class T>
class Describe;
}

class accessibility_choice : public eng::Component {
public:
    static void describe(eng::Describe<accessibility_choice>& d);
    void on_enable() override { show_choice(); }

    void choose_first();
    void choose_second();

    // The stored key: "subtitles", "left_handed_hud", "colour_blind_safe" or "fire_toggle".
    std::string option;

private:
    bool chosen() const;  // the first choice (the key's 1)
    void store(bool first);
    void show_choice();
};
