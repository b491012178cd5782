// A Slider holds a value between min_value and max_value that presses and drags on
// its rectangle set; each real change calls the target's method with the new value.
#pragma once
#include <string>

#include "engine/component.h"
#include "engine/ui/pointer.h"

namespace eng {

template <class T>
class Describe;

// Whole numbers when asked. A press sets the value from the pointer and a drag follows
// it. A change is real when the value differs after clamping and rounding; the call
// gets the value as a float. The optional fill and handle rectangles follow the value
// through their anchors.
class Slider : public Component, public PointerTarget {
public:
    enum class Direction { left_to_right = 0, right_to_left = 1, bottom_to_top = 2, top_to_bottom = 3 };

    static void describe(Describe<Slider>& d);
    void awake() override;  // brings the loaded value into range; no event

    bool interactable = true;
    float min_value = 0.0f;
    float max_value = 1.0f;
    bool whole_numbers = false;
    float value = 0.0f;
    Direction direction = Direction::left_to_right;
    ObjectRef target;       // on value changed: target.method(value)
    std::string method;
    ObjectRef fill_rect;    // stretched from the start to the value
    ObjectRef handle_rect;  // placed at the value

    void set_value(float v);
    void set_value_without_notify(float v);
    float normalized_value() const;
    void set_normalized_value(float n) { set_value(lerp_unclamped(min_value, max_value, clamp01(n))); }

    bool wants_press() const override { return true; }
    bool wants_drag() const override { return true; }
    bool drags_at_once() const override { return true; }
    void pointer_down(const PointerEvent& e) override { follow(e.position); }
    void drag(const PointerEvent& e) override { follow(e.position); }

private:
    float constrained(float v) const;
    void follow(Vec2 pixel);
    void update_visuals();
};

}  // namespace eng
