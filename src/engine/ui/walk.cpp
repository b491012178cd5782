/*
 * Picks the enabled root canvases and sorts them stably, so equal sort orders keep the order the
 * world reports.
 */
#include "engine/ui/walk.h"

#include <algorithm>

namespace eng {

void root_canvases_in_order(const World& w, std::vector<Canvas*>& out) {
    w.find_objects_of_type<Canvas>(out);
    std::erase_if(out, [](Canvas* c) { return !c->enabled() || !c->is_root(); });
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sort_order < b->sort_order; });
}

}  // namespace eng
