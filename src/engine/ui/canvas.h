// The root of a screen of interface: its rectangle is the whole screen, and it maps
// canvas units to pixels by fitting its reference resolution to the screen.
#pragma once
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ui/rect_transform.h"

namespace eng {

template <class T>
class Describe;

// With scale_with_screen_size (the default) one canvas unit is scale() pixels, where
// the scale fits the reference resolution (1280x800) to the screen by its width
// (match_width_or_height 0), its height (1) or a blend of the two in log space.
// Canvases draw in sort_order, lowest first; a Canvas below another canvas is only a
// rectangle of its root canvas.
class Canvas : public Component {
public:
    enum class ScaleMode { constant_pixel_size = 0, scale_with_screen_size = 1 };

    static void describe(Describe<Canvas>& d);
    void awake() override;  // makes sure the world routes pointers to the interface

    ScaleMode scale_mode = ScaleMode::scale_with_screen_size;
    Vec2 reference_resolution{1280.0f, 800.0f};
    float match_width_or_height = 0.0f;
    float scale_factor = 1.0f;  // the scale under constant_pixel_size
    int sort_order = 0;

    float scale() const;           // pixels per canvas unit on the current screen
    Vec2 size() const;             // the screen in canvas units
    Vec2 screen_size() const;      // pixels, from the Input system
    UiSpace root_space() const;
    bool is_root() const;          // no Canvas above it

    static float scale_for(Vec2 screen, Vec2 reference, float match);
};

}  // namespace eng
