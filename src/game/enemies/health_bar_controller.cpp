/*
 * Shows a soldier's health by resizing and moving a foreground object, and does nothing when that
 * object is gone.
 */
#include "game/enemies/health_bar_controller.h"

#include "engine/describe.h"
#include "engine/math.h"
#include "engine/ui/graphic.h"
#include "game/common/messages.h"

void health_bar_controller::describe(eng::Describe<health_bar_controller>& d) {
    d.field("fg_object", &health_bar_controller::fg_object);
    d.method<&health_bar_controller::change_health>(msg::change_health);
}

void health_bar_controller::awake() { fg_image_bar = eng::Ref<eng::Image>(get_component<eng::Image>()); }

float health_bar_controller::fraction(int health) { return eng::clamp01(static_cast<float>(health) / 100.0f); }

void health_bar_controller::change_health(int health) {
    eng::GameObject* fg = fg_object.get();
    if (!fg) return;
    const float v = fraction(health);
    fg->transform().set_local_scale({v, 1.0f, 1.0f});
    // Shrinking is paired with a shift to negative x: health 25 gives scale 0.25 and x = -1.5 *
    // 0.75 = -1.125, while full health gives no shift.
    fg->transform().set_local_position({-bar_length * (1.0f - v), 0.0f, 0.0f});
}

MM_COMPONENT(health_bar_controller)
