/*
 * Works out where interface objects land on screen. ui_space_of finds the root canvas, then
 * space_below recurses up to it and applies each node's RectTransform on the way back down.
 * Nothing is cached, so a changed anchor or scale shows in the next call.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/describe.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"

namespace eng {

Rect UiSpace::screen_rect() const {
    // A negative scale swaps the corners, so they are sorted again to keep width and height
    // positive.
    Vec2 a = to_screen(rect.min()), b = to_screen(rect.max());
    return Rect::from_min_max(glm::min(a, b), glm::max(a, b));
}

void RectTransform::describe(Describe<RectTransform>& d) {
    d.field("anchor_min", &RectTransform::anchor_min);
    d.field("anchor_max", &RectTransform::anchor_max);
    d.field("pivot", &RectTransform::pivot);
    d.field("anchored_position", &RectTransform::anchored_position);
    d.field("size_delta", &RectTransform::size_delta);
}

Rect RectTransform::rect_in(const Rect& parent) const {
    Vec2 lo = parent.min() + parent.size() * anchor_min;
    Vec2 hi = parent.min() + parent.size() * anchor_max;
    Vec2 size = hi - lo + size_delta;
    Vec2 anchor_point = lo + (hi - lo) * pivot;
    // In a 200 x 100 parent with the default anchors, pivot and size, a position of (10, 0) gives
    // (100, 50) + (10, 0) - (50, 50) = (60, 0). Anchors 0 to 1 with a size_delta of -20 leave a
    // margin of 10 on both sides.
    Vec2 origin = anchor_point + anchored_position - size * pivot;
    return {origin.x, origin.y, size.x, size.y};
}

UiSpace RectTransform::space_in(const UiSpace& parent) const {
    UiSpace s;
    s.rect = rect_in(parent.rect);
    Vec2 local_scale(transform().local_scale());
    Vec2 pivot_point = s.rect.min() + s.rect.size() * pivot;
    s.scale = parent.scale * local_scale;
    // Chosen so the pivot stays put: with the parent at scale 1, a pivot at 100 and local scale
    // 0.5, the offset is 50, so 100 still maps to 100 and 120 maps to 110.
    s.offset = parent.scale * pivot_point * (Vec2(1.0f) - local_scale) + parent.offset;
    return s;
}

Rect RectTransform::screen_rect() const { return ui_space_of(game_object()).screen_rect(); }

Rect RectTransform::canvas_rect() const {
    Rect r = screen_rect();
    Canvas* c = root_canvas_of(game_object());
    float s = c ? c->scale() : 1.0f;
    return {r.x / s, r.y / s, r.width / s, r.height / s};
}

Canvas* root_canvas_of(const GameObject& o) {
    Canvas* found = nullptr;
    // Goes on to the top instead of stopping at the first canvas, so nested canvases give way to
    // the outermost.
    for (const GameObject* p = &o; p; p = p->transform().parent())
        if (Canvas* c = p->get_component<Canvas>()) found = c;
    return found;
}

UiSpace child_space(const GameObject& o, const UiSpace& parent) {
    if (const RectTransform* rt = o.get_component<RectTransform>()) return rt->space_in(parent);
    return parent;
}

namespace {
UiSpace space_below(const GameObject& o, const GameObject* root, const Canvas* canvas) {
    // The root canvas supplies its own space; a RectTransform on that object is not applied.
    if (&o == root) return canvas->root_space();
    GameObject* parent = o.transform().parent();
    if (!parent) {
        UiSpace screen;
        Vec2 size = input(o.world()).screen_size();
        screen.rect = {0.0f, 0.0f, size.x, size.y};
        return child_space(o, screen);
    }
    return child_space(o, space_below(*parent, root, canvas));
}
}  // namespace

UiSpace ui_space_of(const GameObject& o) {
    Canvas* canvas = root_canvas_of(o);
    // With no canvas the root is null and matches no node, so the recursion ends at the topmost
    // parent.
    return space_below(o, canvas ? &canvas->game_object() : nullptr, canvas);
}

}  // namespace eng

MM_COMPONENT_NAMED(eng::RectTransform, "RectTransform")
