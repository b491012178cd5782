/*
 * Moves a list panel along one axis in two phases. Enabling it resets the panel and starts a slow
 * glide that update carries on until the newest button touches the centre marker, an end marker
 * needs correcting, or the player drags. After that the panel follows the pointer, and update
 * pulls it back inside its ends whenever no drag is active. Positions are compared as canvas
 * rectangles, and the same code serves both directions through an axis index.
 */
#include "game/menus/level_selection_scroll.h"

#include <algorithm>
#include <cmath>

#include "engine/describe.h"
#include "engine/object.h"
#include "engine/platform/store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "game/menus/menu_common.h"
#include "game/state/stored_keys.h"

void levelSelection_Scroll::describe(eng::Describe<levelSelection_Scroll>& d) {
    // The glide and drag state is not listed, since on_enable sets it anew each time the list is
    // shown.
    d.field("Scroll_Type", &levelSelection_Scroll::Scroll_Type);
    d.field("panel", &levelSelection_Scroll::panel);
    d.field("center", &levelSelection_Scroll::center);
    d.field("mid_coll", &levelSelection_Scroll::mid_coll);
    d.field("unlocked", &levelSelection_Scroll::unlocked);
    d.field("bttn", &levelSelection_Scroll::bttn);
    d.method<&levelSelection_Scroll::StartDrag>("StartDrag");
    d.method<&levelSelection_Scroll::EndDrag>("EndDrag");
    d.method<&levelSelection_Scroll::LerpToBttn>("LerpToBttn");
}
MM_COMPONENT(levelSelection_Scroll)

namespace {
// Null for an empty reference or an object without a RectTransform; callers test the result before
// using it.
eng::RectTransform* rect_of(const eng::ObjectRef& o) {
    eng::GameObject* g = o.get();
    return g ? g->get_component<eng::RectTransform>() : nullptr;
}
// Axis 0 is x and 1 is y. On y the high edge is the top, which shift_into_ends relies on for
// vertical lists.
float low(const eng::Rect& r, int axis) { return axis == 0 ? r.x : r.y; }
float high(const eng::Rect& r, int axis) { return axis == 0 ? r.x + r.width : r.y + r.height; }
float middle(const eng::Rect& r, int axis) { return (low(r, axis) + high(r, axis)) * 0.5f; }
}  // namespace

eng::RectTransform* levelSelection_Scroll::panel_rect() const { return rect_of(panel); }

eng::ObjectRef levelSelection_Scroll::newest_button() const {
    // Progress past the last mission (31 after winning mission 30) centres the last one.
    const int last = static_cast<int>(unlocked.size()) - 1;
    // Entry 0 is not a mission, so a list needs two entries to have a newest button. This also
    // keeps the clamp below from getting an upper bound under its lower one.
    if (last < 1) return {};
    return menu::entry(unlocked, std::clamp(unlocked_level_number, 1, last));
}

void levelSelection_Scroll::on_enable() {
    // Each showing starts from the panel's zero position, so the glide does not depend on where
    // the list was left.
    if (eng::RectTransform* p = panel_rect()) p->anchored_position = eng::Vec2(0.0f);
    start = true;
    dragging = false;
    unlocked_level_number = keys::get(eng::store(), keys::levels_unlocked, 1);
    if (eng::RectTransform* target = rect_of(newest_button())) {
        coll_size_x = target->size_delta.x;
        coll_size_y = target->size_delta.y;
    }
    speed = glide_speed;
}

void levelSelection_Scroll::update() {
    if (start) {
        const eng::ObjectRef target = newest_button();
        eng::RectTransform* t = rect_of(target);
        eng::RectTransform* c = rect_of(center);
        eng::RectTransform* p = panel_rect();
        if (t && c && p) {
            const int a = axis();
            // The distance the panel must travel to centre the button. With the marker's middle at
            // 400 and the button's at 700 it is -300, so a panel at 0 heads for -300.
            const float offset = middle(c->canvas_rect(), a) - middle(t->canvas_rect(), a);
            LerpToBttn(p->anchored_position[a] + offset);
        }
        if (touches_center(target)) stop_glide();
    }
    // The ends are not enforced during a drag, so the list can be pulled past them; the first
    // update after the drag moves it back in one step.
    if (dragging) return;
    const float shift = shift_into_ends();
    // An end marker stopping the glide means the newest mission is as near the centre as it gets.
    if (shift != 0.0f && start) stop_glide();
    move_panel(shift);
}

void levelSelection_Scroll::stop_glide() {
    start = false;
    speed = free_speed;
}

void levelSelection_Scroll::begin_drag(const eng::PointerEvent&) {
    StartDrag();
    if (start) stop_glide();
}

void levelSelection_Scroll::LerpToBttn(float position) {
    eng::RectTransform* p = panel_rect();
    if (!p) return;
    const int a = axis();
    // Covers a fraction of the remaining distance each frame, so the glide slows as it nears its
    // goal. At the glide speed of 0.2 and 60 frames a second that is about 0.0033 of the distance
    // per frame.
    p->anchored_position[a] = eng::lerp(p->anchored_position[a], position, speed * eng::delta_time());
}

void levelSelection_Scroll::drag(const eng::PointerEvent& e) {
    eng::RectTransform* p = panel_rect();
    if (!p) return;
    eng::Canvas* canvas = eng::root_canvas_of(game_object());
    const float scale = canvas ? canvas->scale() : 1.0f;
    // Pointer movement is divided by the canvas scale to give canvas units: 30 at scale 1.5 moves
    // the panel 20. A missing canvas or a scale of 0 or less counts as 1.
    move_panel((axis() == 0 ? e.delta.x : e.delta.y) / (scale > 0.0f ? scale : 1.0f));
}

void levelSelection_Scroll::move_panel(float by) {
    if (by == 0.0f) return;
    if (eng::RectTransform* p = panel_rect()) p->anchored_position[axis()] += by;
}

bool levelSelection_Scroll::touches_center(const eng::ObjectRef& button) const {
    eng::RectTransform* t = rect_of(button);
    eng::RectTransform* c = rect_of(center);
    if (!t || !c) return false;
    const int a = axis();
    const eng::Rect tr = t->canvas_rect();
    const eng::Rect cr = c->canvas_rect();
    // The gap along the scroll axis only, negative when the two overlap. A marker spanning 50 to
    // 99.9 and a button from 100 to 200 are 0.1 apart, which counts as touching.
    const float gap = std::max(low(tr, a) - high(cr, a), low(cr, a) - high(tr, a));
    return gap <= touch_distance;
}

float levelSelection_Scroll::shift_into_ends() const {
    eng::RectTransform* first = rect_of(menu::entry(bttn, 0));
    eng::RectTransform* last = rect_of(menu::entry(bttn, 1));
    eng::RectTransform* view = get_component<eng::RectTransform>();
    // Without both end markers and a viewport rectangle there are no bounds to keep.
    if (!first || !last || !view) return 0.0f;
    const int a = axis();
    const eng::Rect v = view->canvas_rect();
    // A horizontal list starts at the left; a vertical one at the top.
    if (a == 0) {
        const float start_edge = low(first->canvas_rect(), a);
        const float end_edge = high(last->canvas_rect(), a);
        if (start_edge > low(v, a)) return low(v, a) - start_edge;
        // The move is limited to what the start edge allows, so a list shorter than the view rests
        // at its start and does not swing between both ends. In a view from 0 to 1000, a list from
        // -60 to 900 moves by 60, not 100.
        if (end_edge < high(v, a)) return std::min(high(v, a) - end_edge, low(v, a) - start_edge);
        return 0.0f;
    }
    const float start_edge = high(first->canvas_rect(), a);
    const float end_edge = low(last->canvas_rect(), a);
    if (start_edge < high(v, a)) return high(v, a) - start_edge;
    // The mirror of the horizontal case, with downward moves negative: in a view from 0 to 600, a
    // list whose top is at 620 and bottom at 50 moves by -20, not -50.
    if (end_edge > low(v, a)) return std::max(low(v, a) - end_edge, high(v, a) - start_edge);
    return 0.0f;
}
