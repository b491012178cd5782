// The HUD's fire button: a button that, for as long as it is held down, asks
// the player's input controller to shoot every frame; the rifle's own fire
// rate decides how often a shot actually leaves. With the player's toggle choice
// an assault mission's button fires from one press to the next instead.
#pragma once
#include "engine/ref.h"
#include "engine/ui/button.h"

namespace eng {
template <class T>
class Describe;
}
class FPSInputController;

class hold_to_fire_button : public eng::Button {
public:
    static void describe(eng::Describe<hold_to_fire_button>& d);
    void start() override;
    void update() override;

    void on_press();
    void pointer_down(const eng::PointerEvent& e) override;
    void on_disable() override;

    // Whether the button fires now: held, or switched on as a toggle.
    bool firing() const { return toggles_ ? toggled_on_ : is_pressed(); }
    // True when presses switch the firing on and off (the toggle choice, in an assault mission).
    bool toggles() const { return toggles_; }
    void toggle() { toggled_on_ = !toggled_on_; }
    // Set by an assault mission's loadout from the player's choice.
    void set_toggles(bool on) {
        toggles_ = on;
        toggled_on_ = false;
    }

    eng::Ref<FPSInputController> input_controller_script;

private:
    bool warned_ = false;
    bool toggles_ = false;
    bool toggled_on_ = false;
};
