/*
 * Counts the pointers holding the button, picks its tint from that count and interactable, and
 * turns a click into its first call followed by those in on_click.
 */
#include "engine/ui/button.h"

#include "engine/describe.h"

namespace eng {

void Button::describe(Describe<Button>& d) {
    d.field("interactable", &Button::interactable);
    d.field("target", &Button::target);
    d.field("method", &Button::method);
    d.field("argument", &Button::argument);
    d.field("on_click", &Button::on_click);
    d.field("normal_color", &Button::normal_color);
    d.field("pressed_color", &Button::pressed_color);
    d.field("disabled_color", &Button::disabled_color);
    d.method<&Button::click>("click");
}

void Button::click() {
    if (!interactable) return;
    ++clicks_;
    send_ui_call(*this, target, method, argument.arg());
    for (const UiCall& call : on_click) call.fire(*this);
}

void Button::pointer_down(const PointerEvent&) {
    if (interactable) ++pressed_;
}

// Not tied to interactable, so a button switched off while held still lets go. The test keeps an
// uncounted press from taking the count below zero.
void Button::pointer_up(const PointerEvent&) {
    if (pressed_ > 0) --pressed_;
}

Color Button::tint() const {
    if (!interactable) return disabled_color;
    return is_pressed() ? pressed_color : normal_color;
}

}  // namespace eng

MM_COMPONENT_NAMED(eng::Button, "Button")
