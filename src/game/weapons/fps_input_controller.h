// The player's input adapter: the HUD's fire button and zoom slider become
// shoot and zoom requests to the weapon holder. The zoom slider is the HUD's
// radial slider (or a plain slider): pulling it past the threshold raises the
// scope, bringing it back lowers it.
#pragma once
#include <optional>

#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
class Slider;
}  // namespace eng
class WeaponHolder;
class radial_slider_zoom;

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

    eng::Ref<WeaponHolder> weapon_holder;
    eng::Ref<eng::Slider> zoom_slider;
    eng::Ref<radial_slider_zoom> radial_zoom_slider;
    eng::ObjectRef hud;  // the object tagged "ingamegui"
    bool called = false;

private:
    // The slider's value as a share (the radial slider's 0..100 as 0..1); none without a slider.
    std::optional<float> slider_value() const;
    void follow_slider(float value);
    // The weapon in hand lowers its own scope when its slider value comes back.
    bool weapon_lowers_itself() const;

    bool warned_no_holder_ = false;
    bool warned_no_hud_ = false;
};
