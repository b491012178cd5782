// Walks the interface in draw order: root canvases by sort order (lowest first,
// world object order among equals), and within each canvas every active object,
// parents before children, children in order. Later visits draw over earlier ones.
#pragma once
#include <vector>

#include "engine/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"

namespace eng {

// Enabled root canvases on active objects, in draw order.
void root_canvases_in_order(const World& w, std::vector<Canvas*>& out);

namespace detail {
template <class F>
void walk_ui_node(GameObject& o, const UiSpace& space, const Canvas& canvas, F& visit) {
    visit(o, space, canvas);
    const Transform& t = o.transform();
    for (int i = 0; i < t.child_count(); ++i) {
        GameObject* child = t.child(i);
        if (child && child->active_in_hierarchy()) walk_ui_node(*child, child_space(*child, space), canvas, visit);
    }
}
}  // namespace detail

// visit(GameObject&, const UiSpace&, const Canvas&) for each object in draw order.
template <class F>
void walk_ui(const World& w, std::vector<Canvas*>& scratch, F&& visit) {
    root_canvases_in_order(w, scratch);
    for (Canvas* c : scratch) detail::walk_ui_node(c->game_object(), c->root_space(), *c, visit);
}

}  // namespace eng
