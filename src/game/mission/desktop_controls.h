// The desktop's keys, mouse and game controller in a mission: each binding presses
// the HUD's own button (or turns its zoom slider), so a mission honours exactly what
// its HUD shows — a hidden button does nothing. Looking is MouseLook's (left-half
// drags, right-button drags, the right stick). Sits on the HUD object beside InGameGUI.
#pragma once
#include <string_view>

#include "engine/component.h"

namespace eng {
template <class T>
class Describe;
class GameObject;
}  // namespace eng
class InGameGUI;

class desktop_controls : public eng::Component {
public:
    static void describe(eng::Describe<desktop_controls>& d);
    // Reads the player's accessibility choices for this mission and lays the HUD out by them.
    void awake() override;
    void update() override;

    // A right click (pressed and released this near) raises or lowers the scope;
    // a longer right drag only turns the view.
    static constexpr float right_click_slop = 6.0f;  // pixels
    // One notch of the wheel moves the zoom slider this far (of its 0..100).
    static constexpr float wheel_step = 12.0f;

private:
    void back(InGameGUI& gui);
    void play();
    void fire();
    void zoom();
    void weapons();
    // Clicks the HUD button at this path under the HUD when it is shown; false when not.
    bool press(std::string_view path);
    eng::GameObject* shown(std::string_view path);
    static bool on_a_control(const eng::GameObject* hit);

    bool left_fires_ = false;  // this left press began outside the interface, on the right half
};
