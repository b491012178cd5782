// Components that pass pointer events on to game code by name: each sends its methods
// to its own object with the pointer position as a Vec3 (pixels, z = 0).
#pragma once
#include <string>

#include "engine/component.h"
#include "engine/ui/pointer.h"

namespace eng {

template <class T>
class Describe;

// Details of the event (delta, pointer id, press position) are at
// event_router().current_event() during the call. An empty method name sends nothing.
// They need a raycast target on the object or a child.
class PointerDownHandler : public Component, public PointerTarget {
public:
    static void describe(Describe<PointerDownHandler>& d);
    std::string method = "on_pointer_down";
    std::string up_method;  // sent on release, wherever the pointer is

    bool wants_press() const override { return true; }
    void pointer_down(const PointerEvent& e) override;
    void pointer_up(const PointerEvent& e) override;
};

class DragHandler : public Component, public PointerTarget {
public:
    static void describe(Describe<DragHandler>& d);
    std::string begin_method;
    std::string method = "on_drag";
    std::string end_method;
    bool use_threshold = true;  // false: the drag begins with the press

    bool wants_drag() const override { return true; }
    bool drags_at_once() const override { return !use_threshold; }
    void begin_drag(const PointerEvent& e) override;
    void drag(const PointerEvent& e) override;
    void end_drag(const PointerEvent& e) override;
};

}  // namespace eng
