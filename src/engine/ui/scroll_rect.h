// A ScrollRect moves its content rectangle by drags, horizontally and/or vertically,
// clamped to its viewport (its own rectangle unless one is given).
#pragma once
#include "engine/component.h"
#include "engine/ui/pointer.h"

namespace eng {

template <class T>
class Describe;
class RectTransform;

// Clamped: content larger than the viewport always covers it, content smaller stays
// inside it. No inertia and no elastic overshoot.
class ScrollRect : public Component, public PointerTarget {
public:
    static void describe(Describe<ScrollRect>& d);

    ObjectRef content;   // carries a RectTransform, a child of the viewport
    ObjectRef viewport;  // none: this object
    bool horizontal = true;
    bool vertical = true;

    // Moves the content by a pointer movement in pixels, then clamps it.
    void scroll_by(Vec2 pixels);
    // 0..1 on each axis: 0 shows the left / bottom end of the content, 1 the right / top.
    // An axis where the content fits reads 0 and ignores sets.
    Vec2 normalized_position() const;
    void set_normalized_position(Vec2 n);

    bool wants_drag() const override { return true; }
    void drag(const PointerEvent& e) override { scroll_by(e.delta); }

private:
    RectTransform* content_rect() const;
    // Moves the content by this many pixels on each axis.
    void shift_content(RectTransform& rt, Vec2 pixels) const;
    Vec2 clamp_shift(RectTransform& rt) const;  // pixels that bring the content into range
};

}  // namespace eng
