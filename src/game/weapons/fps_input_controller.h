// The player's input adapter: the HUD's fire button and zoom slider become
// shoot and zoom requests to the weapon holder.
#pragma once
#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
class Slider;
}  // namespace eng
class GunHanddle;
class InGameGUI;

class FPSInputController : public eng::Component {
public:
    static void describe(eng::Describe<FPSInputController>& d);
    void awake() override;
    void start() override;
    void update() override;

    void shoot_pressed();
    void zoom_pressed();

    // The slider raises the scope above this value and lowers it at or below it.
    static constexpr float zoom_threshold = 0.05f;

    eng::Ref<GunHanddle> gunHanddle;
    eng::Ref<eng::Slider> zoom_slider;
    eng::Ref<InGameGUI> gui_script;
    bool called = false;

private:
    bool warned_no_holder_ = false;
    bool warned_no_hud_ = false;
};
