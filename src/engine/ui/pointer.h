// What the event router tells the widgets: a pointer event, and the interface a
// component implements to receive presses, clicks and drags.
#pragma once
#include "engine/math.h"

namespace eng {

// The router looks for receivers from the widget hit upwards through its ancestors.
struct PointerEvent {
    int pointer_id = 0;          // the finger id; -1 for the mouse
    Vec2 position{0.0f};         // pixels from the bottom-left
    Vec2 delta{0.0f};            // pixels since the last event of this pointer
    Vec2 press_position{0.0f};
};

class PointerTarget {
public:
    virtual ~PointerTarget() = default;
    // Presses: down, up, and a click when released over the same receiver.
    virtual bool wants_press() const { return false; }
    // Drags: begin once the pointer has moved the router's threshold (or at once), then each
    // move, then end on release.
    virtual bool wants_drag() const { return false; }
    virtual bool drags_at_once() const { return false; }

    virtual void pointer_down(const PointerEvent&) {}
    virtual void pointer_up(const PointerEvent&) {}
    virtual void pointer_click(const PointerEvent&) {}
    virtual void begin_drag(const PointerEvent&) {}
    virtual void drag(const PointerEvent&) {}
    virtual void end_drag(const PointerEvent&) {}
};

}  // namespace eng
