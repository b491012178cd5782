/*
 * Passes presses and drags on as messages to the component's own game object, under method names
 * set in its fields. All five calls go through send_position, which sends only the position.
 */
#include "engine/ui/pointer_handlers.h"

#include "engine/describe.h"
#include "engine/world.h"

namespace eng {
namespace {
void send_position(Component& c, const std::string& method, const PointerEvent& e) {
    if (method.empty()) return;
    c.game_object().send_message(Name(method), Vec3(e.position, 0.0f));
}
}  // namespace

void PointerDownHandler::describe(Describe<PointerDownHandler>& d) {
    d.field("method", &PointerDownHandler::method);
    d.field("up_method", &PointerDownHandler::up_method);
}

void PointerDownHandler::pointer_down(const PointerEvent& e) { send_position(*this, method, e); }
// Also sent before the real release, when another object takes over the drag, and when the pointer
// is cancelled.
void PointerDownHandler::pointer_up(const PointerEvent& e) { send_position(*this, up_method, e); }

void DragHandler::describe(Describe<DragHandler>& d) {
    d.field("begin_method", &DragHandler::begin_method);
    d.field("method", &DragHandler::method);
    d.field("end_method", &DragHandler::end_method);
    d.field("use_threshold", &DragHandler::use_threshold);
}

// begin_method and end_method are empty by default, so an unconfigured handler sends only its drag
// message.
void DragHandler::begin_drag(const PointerEvent& e) { send_position(*this, begin_method, e); }
void DragHandler::drag(const PointerEvent& e) { send_position(*this, method, e); }
void DragHandler::end_drag(const PointerEvent& e) { send_position(*this, end_method, e); }

}  // namespace eng

MM_COMPONENT_NAMED(eng::PointerDownHandler, "PointerDownHandler")
MM_COMPONENT_NAMED(eng::DragHandler, "DragHandler")
