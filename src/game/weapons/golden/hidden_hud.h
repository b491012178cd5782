// The player's own screen put away while the kill camera films the golden
// bullet: the HUD canvas (controls, crosshair, gauges, tutorial hints) is
// switched off and comes back exactly as it was once the camera is home.
#pragma once
#include "engine/ref.h"

namespace eng {
class Canvas;
}

namespace golden {

class hidden_hud {
public:
    hidden_hud() = default;
    hidden_hud(const hidden_hud&) = delete;
    hidden_hud& operator=(const hidden_hud&) = delete;
    hidden_hud(hidden_hud&& other) noexcept;
    hidden_hud& operator=(hidden_hud&& other) noexcept;
    ~hidden_hud() = default;

    // Switches off the canvas of the object tagged "ingamegui", when it is on.
    void hide();
    // Switches back on what hide switched off; later calls do nothing.
    void show();
    bool hiding() const { return hiding_; }

private:
    eng::Ref<eng::Canvas> canvas_;
    bool hiding_ = false;
};

}  // namespace golden
