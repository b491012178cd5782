// A Button calls a method by name when it is clicked: pressed and released over it
// (a drag that a scroll area takes over is no click).
#pragma once
#include <vector>

#include "engine/component.h"
#include "engine/ui/call.h"
#include "engine/ui/pointer.h"

namespace eng {

template <class T>
class Describe;

// In data:
//   {"type": "Button", "fields": {"target": "#/HUD", "method": "start_the_game"}}
// with an optional "argument", and "on_click": [{target, method, argument}, ...] for
// further calls, made in order after the first. The press lands on a raycast target
// (an Image on the button or a child); the Image on the button's own object is
// tinted by the button's state when drawn.
class Button : public Component, public PointerTarget {
public:
    static void describe(Describe<Button>& d);

    bool interactable = true;
    ObjectRef target;
    std::string method;
    CallArgument argument;
    std::vector<UiCall> on_click;
    Color normal_color = colors::white;
    Color pressed_color{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabled_color{0.78f, 0.78f, 0.78f, 0.5f};

    // Makes the calls of a click (when interactable), as if clicked.
    void click();
    int click_count() const { return clicks_; }
    bool is_pressed() const { return pressed_ > 0; }
    Color tint() const;

    bool wants_press() const override { return true; }
    void pointer_down(const PointerEvent&) override;
    void pointer_up(const PointerEvent&) override;
    void pointer_click(const PointerEvent&) override { click(); }
    void on_disable() override { pressed_ = 0; }

private:
    int clicks_ = 0;
    int pressed_ = 0;  // pointers holding it down
};

}  // namespace eng
