// The HUD's fire button: a button that, for as long as it is held down, asks
// the player's input controller to shoot every frame; the rifle's own fire
// rate decides how often a shot actually leaves.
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

    eng::Ref<FPSInputController> input_controller_script;

private:
    bool warned_ = false;
};
