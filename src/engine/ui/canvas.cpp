/*
 * Works out how many pixels one canvas unit covers and derives the canvas size and root space from
 * it. awake() replaces unusable settings with defaults, and the scale functions check again
 * because the fields are public and can change later.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/describe.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/ui/event_router.h"

namespace eng {

void Canvas::describe(Describe<Canvas>& d) {
    d.field("scale_mode", &Canvas::scale_mode);
    d.field("reference_resolution", &Canvas::reference_resolution);
    d.field("match_width_or_height", &Canvas::match_width_or_height);
    d.field("scale_factor", &Canvas::scale_factor);
    d.field("sort_order", &Canvas::sort_order);
}

void Canvas::awake() {
    event_router(game_object().world());
    if (reference_resolution.x <= 0.0f || reference_resolution.y <= 0.0f) {
        log_warning("Canvas '" + game_object().name() + "': reference resolution must be positive; using 1280x800");
        reference_resolution = {1280.0f, 800.0f};
    }
    if (scale_factor <= 0.0f) {
        log_warning("Canvas '" + game_object().name() + "': scale factor must be positive; using 1");
        scale_factor = 1.0f;
    }
}

float Canvas::scale_for(Vec2 screen, Vec2 reference, float match) {
    // Falls back to 1 because log2 needs positive ratios and size() divides by the result.
    if (reference.x <= 0.0f || reference.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
    float by_width = std::log2(screen.x / reference.x);
    float by_height = std::log2(screen.y / reference.y);
    // Blending logarithms treats doubling and halving evenly. For a 2560x800 screen and a 1280x800
    // reference the logs are 1 and 0, so match 0.5 gives 2^0.5, about 1.41.
    return std::exp2(lerp(by_width, by_height, match));
}

Vec2 Canvas::screen_size() const { return input(game_object().world()).screen_size(); }

float Canvas::scale() const {
    if (scale_mode == ScaleMode::constant_pixel_size) return scale_factor > 0.0f ? scale_factor : 1.0f;
    return scale_for(screen_size(), reference_resolution, match_width_or_height);
}

Vec2 Canvas::size() const { return screen_size() / scale(); }

UiSpace Canvas::root_space() const {
    UiSpace s;
    Vec2 units = size();
    s.rect = {0.0f, 0.0f, units.x, units.y};
    s.scale = Vec2(scale());
    return s;
}

bool Canvas::is_root() const {
    // Starts at the parent, so the object's own Canvas does not count.
    for (GameObject* p = game_object().transform().parent(); p; p = p->transform().parent())
        if (p->get_component<Canvas>()) return false;
    return true;
}

}  // namespace eng

MM_COMPONENT_NAMED(eng::Canvas, "Canvas")
