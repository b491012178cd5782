// The EventRouter routes fingers (and the mouse, when it is not already a finger) to
// the interface each frame, right after Input in step 1 of the frame.
#pragma once
#include <vector>

#include "engine/ref.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/pointer.h"
#include "engine/world.h"

namespace eng {

class Canvas;
class Component;

// A press goes to the topmost raycast target under it (later canvases by sort order
// over earlier ones, children over their parent, later siblings over earlier ones;
// inactive objects and disabled components are skipped); the press and drag
// receivers are then looked for from that object upwards. A click needs the release
// over the same receiver. A drag begins once the pointer has moved drag_threshold
// pixels (at once for receivers that ask); a drag taken by another object than the
// press (a scroll area around a button) releases the press there and cancels the
// click. The raw touches stay in Input for game code; is_over_ui tells which of them
// the interface took. The router also owns the immediate-mode list (draw_list.h).
class EventRouter : public System {
public:
    static constexpr int mouse_pointer_id = -1;

    explicit EventRouter(World& w) : world_(w), immediate_(w) {}
    void begin_frame() override;

    float drag_threshold = 10.0f;  // pixels

    // The object of the topmost raycast target under a pixel; null when none.
    GameObject* raycast(Vec2 pixel);
    // Whether this pointer's press (until the frame after its release) landed on the interface.
    bool is_over_ui(int pointer_id) const;
    // The event being delivered, during a receiver's call; null otherwise.
    const PointerEvent* current_event() const { return current_; }
    ImmediateGui& immediate() { return immediate_; }

private:
    struct Press {
        int pointer_id = 0;
        Ref<Component> press, drag;
        Vec2 press_position{0.0f};
        bool over_ui = false;
        bool dragging = false;
        bool may_click = true;
        bool press_released = false;
        bool finished = false;  // released this frame; dropped at the next
    };

    void route_pointers();
    void on_press(const PointerEvent& e);
    void on_move(const PointerEvent& e);
    void on_release(const PointerEvent& e, bool may_click);
    void drop_lost_pointers();
    Press* find(int pointer_id);
    template <class F>
    void deliver(const Ref<Component>& receiver, const PointerEvent& e, F&& call);

    World& world_;
    std::vector<Press> presses_;
    std::vector<Canvas*> canvases_;
    const PointerEvent* current_ = nullptr;
    ImmediateGui immediate_;
};

// The world's event router (made with the world, right after Input).
EventRouter& event_router(World& w);
EventRouter& event_router();

}  // namespace eng
