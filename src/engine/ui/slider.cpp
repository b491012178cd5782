/*
 * Turns a pointer position into a value, keeps that value in range and moves the fill and handle
 * to match. Presses and drags enter through follow, which works out a share of the length and ends
 * in set_value; loading goes through set_value_without_notify. Both store what constrained returns
 * and then call update_visuals, but only set_value calls the target.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/describe.h"
#include "engine/ui/call.h"
#include "engine/ui/rect_transform.h"

namespace eng {

void Slider::describe(Describe<Slider>& d) {
    d.field("interactable", &Slider::interactable);
    d.field("min_value", &Slider::min_value);
    d.field("max_value", &Slider::max_value);
    d.field("whole_numbers", &Slider::whole_numbers);
    d.field("value", &Slider::value);
    d.field("direction", &Slider::direction);
    d.field("target", &Slider::target);
    d.field("method", &Slider::method);
    d.field("fill_rect", &Slider::fill_rect);
    d.field("handle_rect", &Slider::handle_rect);
    d.method<&Slider::set_value>("set_value");
}

void Slider::awake() { set_value_without_notify(value); }

float Slider::constrained(float v) const {
    float lo = std::min(min_value, max_value), hi = std::max(min_value, max_value);
    // std::clamp would let NaN through, since its comparisons are false; infinities fall back to
    // the lower bound here too.
    if (!std::isfinite(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return whole_numbers ? std::round(v) : v;
}

void Slider::set_value(float v) {
    float next = constrained(v);
    // Compared after constraining: with whole numbers and value 3, a drag to 3.2 gives 3 again and
    // no call.
    if (next == value) return;
    value = next;
    update_visuals();
    // Comes last, so the receiver finds the new value and visuals in place.
    send_ui_call(*this, target, method, Arg(value));
}

void Slider::set_value_without_notify(float v) {
    value = constrained(v);
    update_visuals();
}

float Slider::normalized_value() const {
    // Avoids a division by zero. A reversed range works below: min 10, max 0 and value 2.5 give
    // 0.75.
    if (min_value == max_value) return 0.0f;
    return clamp01((value - min_value) / (max_value - min_value));
}

void Slider::follow(Vec2 pixel) {
    if (!interactable) return;
    Rect r = ui_space_of(game_object()).screen_rect();
    bool vertical = direction == Direction::bottom_to_top || direction == Direction::top_to_bottom;
    float length = vertical ? r.height : r.width;
    if (length <= 0.0f) return;
    float n = vertical ? (pixel.y - r.y) / length : (pixel.x - r.x) / length;
    if (direction == Direction::right_to_left || direction == Direction::top_to_bottom) n = 1.0f - n;
    set_normalized_value(n);
}

void Slider::update_visuals() {
    float n = normalized_value();
    bool vertical = direction == Direction::bottom_to_top || direction == Direction::top_to_bottom;
    bool reversed = direction == Direction::right_to_left || direction == Direction::top_to_bottom;
    int axis = vertical ? 1 : 0;
    if (GameObject* o = fill_rect.get())
        if (auto* rt = o->get_component<RectTransform>()) {
            // At n = 0.25 a reversed fill spans 0.75 to 1, a forward one 0 to 0.25.
            rt->anchor_min[axis] = reversed ? 1.0f - n : 0.0f;
            rt->anchor_max[axis] = reversed ? 1.0f : n;
        }
    if (GameObject* o = handle_rect.get())
        if (auto* rt = o->get_component<RectTransform>())
            rt->anchor_min[axis] = rt->anchor_max[axis] = reversed ? 1.0f - n : n;
}

}  // namespace eng

MM_COMPONENT_NAMED(eng::Slider, "Slider")
