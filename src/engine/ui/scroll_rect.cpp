/*
 * Scrolls by changing the content's anchored_position. Measuring and clamping are done in screen
 * pixels, and shift_content converts the result to the units of the content's parent. Drags arrive
 * through scroll_by; the normalized position is computed from the current rectangles, not stored.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/ui/rect_transform.h"

namespace eng {

void ScrollRect::describe(Describe<ScrollRect>& d) {
    d.field("content", &ScrollRect::content);
    d.field("viewport", &ScrollRect::viewport);
    d.field("horizontal", &ScrollRect::horizontal);
    d.field("vertical", &ScrollRect::vertical);
}

// Null means there is nothing to scroll, and the callers then do nothing or report 0.
RectTransform* ScrollRect::content_rect() const {
    GameObject* o = content.get();
    if (!o) return nullptr;
    auto* rt = o->get_component<RectTransform>();
    if (!rt) log_warning("ScrollRect '" + game_object().name() + "': its content '" + o->name() + "' has no RectTransform");
    return rt;
}

namespace {
Rect viewport_rect(const ScrollRect& s) {
    const GameObject* v = s.viewport.get();
    return ui_space_of(v ? *v : s.game_object()).screen_rect();
}

// How far the content's low edge must move so that it covers (or stays inside) the view.
float axis_shift(float content_lo, float content_size, float view_lo, float view_size) {
    // The two ends swap order with the content's size, hence the min and max. For a view from 0 to
    // 100, content of 300 may start from -200 to 0, so a start at 30 gives -30; content of 40 may
    // start from 0 to 60, so 70 gives -10.
    float a = view_lo, b = view_lo + view_size - content_size;
    return std::clamp(content_lo, std::min(a, b), std::max(a, b)) - content_lo;
}
}  // namespace

void ScrollRect::shift_content(RectTransform& rt, Vec2 pixels) const {
    GameObject* parent = rt.transform().parent();
    // anchored_position is in the parent's units, so the content's own scale must not count; an
    // axis scaled to zero is left alone to avoid dividing by zero.
    Vec2 scale = parent ? ui_space_of(*parent).scale : Vec2(1.0f);
    if (scale.x != 0.0f) rt.anchored_position.x += pixels.x / scale.x;
    if (scale.y != 0.0f) rt.anchored_position.y += pixels.y / scale.y;
}

Vec2 ScrollRect::clamp_shift(RectTransform& rt) const {
    Rect c = rt.screen_rect(), v = viewport_rect(*this);
    return {axis_shift(c.x, c.width, v.x, v.width), axis_shift(c.y, c.height, v.y, v.height)};
}

void ScrollRect::scroll_by(Vec2 pixels) {
    RectTransform* rt = content_rect();
    if (!rt) return;
    Vec2 move(horizontal ? pixels.x : 0.0f, vertical ? pixels.y : 0.0f);
    shift_content(*rt, move);
    // Measured after the first shift, as it reads the rectangle just moved. The correction is
    // masked too, so a locked axis stays where it is.
    Vec2 fix = clamp_shift(*rt);
    shift_content(*rt, Vec2(horizontal ? fix.x : 0.0f, vertical ? fix.y : 0.0f));
}

Vec2 ScrollRect::normalized_position() const {
    RectTransform* rt = content_rect();
    if (!rt) return Vec2(0.0f);
    Rect c = rt->screen_rect(), v = viewport_rect(*this);
    // For content of 300 in a view of 100 the spare is 200; a content edge 50 below the view's
    // gives 50 / 200 = 0.25.
    Vec2 spare = c.size() - v.size();
    Vec2 n(0.0f);
    for (int axis = 0; axis < 2; ++axis)
        if (spare[axis] > 0.0f) n[axis] = clamp01((v.min()[axis] - c.min()[axis]) / spare[axis]);
    return n;
}

void ScrollRect::set_normalized_position(Vec2 n) {
    RectTransform* rt = content_rect();
    if (!rt) return;
    Rect c = rt->screen_rect(), v = viewport_rect(*this);
    Vec2 spare = c.size() - v.size();
    // Solves the same ratio for the content's edge, and moves both axes whatever horizontal and
    // vertical say.
    Vec2 move(0.0f);
    for (int axis = 0; axis < 2; ++axis)
        if (spare[axis] > 0.0f) move[axis] = v.min()[axis] - clamp01(n[axis]) * spare[axis] - c.min()[axis];
    shift_content(*rt, move);
}

}  // namespace eng

MM_COMPONENT_NAMED(eng::ScrollRect, "ScrollRect")
