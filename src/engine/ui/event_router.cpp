/*
 * Turns the frame's touch phases and mouse button state into pointer calls on PointerTarget
 * components. begin_frame drops the presses finished last frame, routes the new input, then
 * cancels presses whose pointer has gone. A Press remembers its receivers from on_press to
 * on_release, so moves and the release go to them wherever the pointer is by then. Pointer calls
 * go through deliver, which checks the receiver again and publishes the event for current_event.
 */
#include "engine/ui/event_router.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/ui/graphic.h"
#include "engine/ui/walk.h"

namespace eng {
namespace {

using Wants = bool (*)(const PointerTarget&);
bool wants_press(const PointerTarget& t) { return t.wants_press(); }
bool wants_drag(const PointerTarget& t) { return t.wants_drag(); }

// The first enabled receiver on the object or an ancestor.
Component* find_receiver(GameObject* from, Wants wants) {
    // A null start, as from a press over nothing, skips the loop and gives no receiver.
    for (GameObject* o = from; o; o = o->transform().parent())
        for (int i = 0; i < o->component_count(); ++i) {
            Component& c = o->component_at(i);
            if (!c.is_active_and_enabled()) continue;
            if (auto* t = component_cast<PointerTarget>(&c); t && wants(*t)) return &c;
        }
    return nullptr;
}

// Resolved afresh for each delivery, since an earlier call may have destroyed or disabled the
// receiver; it then gets nothing.
PointerTarget* live_target(const Ref<Component>& r) {
    Component* c = r.get();
    if (!c || !c->is_active_and_enabled()) return nullptr;
    return component_cast<PointerTarget>(c);
}

// Press and drag receivers on one object count as one widget (the drag keeps the click).
bool same_object(const Ref<Component>& a, const Ref<Component>& b) {
    // False when either side is missing, so a drag with no press receiver counts as another
    // widget.
    Component* x = a.get();
    Component* y = b.get();
    return x && y && &x->game_object() == &y->game_object();
}

bool is_raycast_target(const GameObject& o) {
    for (int i = 0; i < o.component_count(); ++i)
        if (auto* g = component_cast<Graphic>(&o.component_at(i)); g && g->enabled() && g->raycast_target)
            return true;
    return false;
}

}  // namespace

template <class F>
void EventRouter::deliver(const Ref<Component>& receiver, const PointerEvent& e, F&& call) {
    PointerTarget* t = live_target(receiver);
    if (!t) return;
    // The outer event is put back afterwards, so a delivery nested in a receiver's call does not
    // leave current_event null or wrong for the rest of that call.
    const PointerEvent* outer = current_;
    current_ = &e;
    call(*t);
    current_ = outer;
}

GameObject* EventRouter::raycast(Vec2 pixel) {
    GameObject* hit = nullptr;
    walk_ui(world_, canvases_, [&](GameObject& o, const UiSpace& space, const Canvas&) {
        // Later hits overwrite earlier ones, so the topmost target wins only because the walk
        // reaches it last; stopping at the first hit would pick the bottom one.
        if (is_raycast_target(o) && space.screen_rect().contains(pixel)) hit = &o;
    });
    return hit;
}

bool EventRouter::is_over_ui(int pointer_id) const {
    for (const Press& p : presses_)
        if (p.pointer_id == pointer_id) return p.over_ui;
    return false;
}

// Skips finished presses, so a pointer can press again in the frame it was released.
EventRouter::Press* EventRouter::find(int pointer_id) {
    for (Press& p : presses_)
        if (p.pointer_id == pointer_id && !p.finished) return &p;
    return nullptr;
}

void EventRouter::begin_frame() {
    immediate_.clear();
    // Finished presses are dropped before routing, so those released in this frame stay visible to
    // is_over_ui until the next.
    std::erase_if(presses_, [](const Press& p) { return p.finished; });
    route_pointers();
    // Runs after routing, so a pointer that ended normally is already finished and is not
    // cancelled here.
    drop_lost_pointers();
}

void EventRouter::route_pointers() {
    const Input& in = input(world_);
    for (std::size_t i = 0; i < in.touches().size(); ++i) {
        const Touch t = in.touches()[i];
        PointerEvent e{t.finger_id, t.position, t.delta, t.start_position};
        switch (t.phase) {
            case TouchPhase::began: on_press(e); break;
            case TouchPhase::moved: on_move(e); break;
            case TouchPhase::ended:
                // The last movement is delivered before the release, so a drag reaches its final
                // position before end_drag.
                if (t.delta != Vec2(0.0f)) on_move(e);
                on_release(e, true);
                break;
            case TouchPhase::cancelled: on_release(e, false); break;
            case TouchPhase::stationary: break;
        }
    }
    // The mouse is already among the touches in this mode; routing it again would press twice.
    if (in.mouse_as_finger()) return;
    PointerEvent m{mouse_pointer_id, in.pointer_position(), in.pointer_delta(),
                   in.button_press_position(PointerButton::left)};
    if (in.button_down(PointerButton::left)) on_press(m);
    else if (in.button_held(PointerButton::left) && m.delta != Vec2(0.0f)) on_move(m);
    else if (in.button_up(PointerButton::left)) {
        if (m.delta != Vec2(0.0f)) on_move(m);
        on_release(m, true);
    }
}

void EventRouter::drop_lost_pointers() {
    const Input& in = input(world_);
    // Goes by index and reads the size again each time, because on_release calls receivers and
    // presses_ may grow meanwhile.
    for (std::size_t i = 0; i < presses_.size(); ++i) {
        Press& p = presses_[i];
        if (p.finished) continue;
        bool alive = p.pointer_id == mouse_pointer_id ? !in.mouse_as_finger() && in.button_held(PointerButton::left)
                                                      : in.find_touch(p.pointer_id) != nullptr;
        // The last position is not kept, so the cancelling event carries the press position and no
        // movement.
        if (!alive) on_release(PointerEvent{p.pointer_id, p.press_position, Vec2(0.0f), p.press_position}, false);
    }
}

void EventRouter::on_press(const PointerEvent& e) {
    if (find(e.pointer_id)) on_release(e, false);  // a press we never saw end
    GameObject* hit = raycast(e.position);
    Press p;
    p.pointer_id = e.pointer_id;
    p.press_position = e.position;
    p.over_ui = hit != nullptr;
    p.press = Ref<Component>(find_receiver(hit, wants_press));
    p.drag = Ref<Component>(find_receiver(hit, wants_drag));
    PointerTarget* drag_target = live_target(p.drag);
    // A receiver that drags at once starts out dragging, so on_move skips the threshold for it.
    p.dragging = drag_target && drag_target->drags_at_once();
    presses_.push_back(p);
    Ref<Component> press = p.press, drag = p.drag;
    bool dragging = p.dragging;
    deliver(press, e, [&](PointerTarget& t) { t.pointer_down(e); });
    if (dragging) deliver(drag, e, [&](PointerTarget& t) { t.begin_drag(e); });
}

void EventRouter::on_move(const PointerEvent& e) {
    Press* p = find(e.pointer_id);
    // Moves without a press, such as a hovering mouse, or without a drag receiver end here.
    if (!p || !p->drag) return;
    Ref<Component> drag = p->drag;
    if (!p->dragging) {
        // Measured from the press position, not from the last event, so slow movement adds up: at
        // a threshold of 10, an offset of (6, 8) has length 10 and starts the drag.
        if (glm::length(e.position - p->press_position) < drag_threshold) return;
        // The flags are written before any delivery and p is not used after one, since a
        // receiver's call may move the elements of presses_.
        p->dragging = true;
        Ref<Component> press = p->press;
        if (!same_object(press, drag)) {
            p->may_click = false;
            if (!p->press_released) {
                // Keeps on_release from sending a second pointer_up.
                p->press_released = true;
                deliver(press, e, [&](PointerTarget& t) { t.pointer_up(e); });
            }
        }
        deliver(drag, e, [&](PointerTarget& t) { t.begin_drag(e); });
    }
    // The move that crosses the threshold gives both begin_drag and drag, so its own delta is not
    // lost.
    deliver(drag, e, [&](PointerTarget& t) { t.drag(e); });
}

void EventRouter::on_release(const PointerEvent& e, bool may_click) {
    Press* p = find(e.pointer_id);
    if (!p) return;
    // Set before the receivers are called, so find no longer returns this press and a nested
    // release cannot end it twice.
    p->finished = true;
    Press done = *p;  // receivers may press again through the router's own calls
    if (!done.press_released) deliver(done.press, e, [&](PointerTarget& t) { t.pointer_up(e); });
    if (may_click && done.may_click && done.press) {
        // Looked up after pointer_up, which may have changed the interface; a receiver now covered
        // or gone gets no click.
        Component* over = find_receiver(raycast(e.position), wants_press);
        if (over && over == done.press.get())
            deliver(done.press, e, [&](PointerTarget& t) { t.pointer_click(e); });
    }
    // Sent for cancelled pointers too, so a live drag receiver can finish what begin_drag started.
    if (done.dragging) deliver(done.drag, e, [&](PointerTarget& t) { t.end_drag(e); });
}

EventRouter& event_router(World& w) {
    return *w.system<EventRouter>();
}

EventRouter& event_router() { return event_router(world()); }

}  // namespace eng
