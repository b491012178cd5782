// The HUD's radial zoom slider: a thumb drag downward from where the slider's
// first drag began fills a circular bar and tells the weapon how far to zoom;
// the finger is kept from turning the view while it drags.
#pragma once
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
class Image;
struct Touch;
}  // namespace eng

class radial_slider_zoom : public eng::Component {
public:
    static void describe(eng::Describe<radial_slider_zoom>& d);
    void start() override;
    void late_update() override;

    // A pointer went down on the slider (its pointer-down or drag handler).
    void OnPointerDown() { can_save_value = true; }
    // Fills the bar and turns the knob for a value from 0 up to (not including) 100.
    void value_change(float value);
    void not_move_at_this_id(int) {}
    // Moves the value by `by` (the mouse wheel), kept within 0..max_value, and tells the weapon, as a drag does.
    void turn_by(float by);
    static constexpr float max_value = 99.0f;

    // The bar covers at most this much of the circle.
    static constexpr float bar_degrees = 155.0f;

    eng::Ref<eng::Image> _bar;
    eng::ObjectRef button;
    float _value = 0.0f;
    bool can_save_value = false;
    int slider_finger_id = -1;
    float start_pos_val = 0.0f;
    float final_change = 0.0f;
    bool touch_start = false;
    eng::ObjectRef player_obj;
    eng::ObjectRef gun;

private:
    void examine(const eng::Touch& t);
    void take_finger(const eng::Touch& t);
    void follow(const eng::Touch& t);
    void release();
    eng::GameObject* current_gun();
};
