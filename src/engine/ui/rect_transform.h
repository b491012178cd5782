// Anchored rectangles of the interface: a RectTransform places its object's rectangle
// inside its parent's, in canvas units up to the root Canvas, which maps them to pixels.
#pragma once
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ui/rect.h"

namespace eng {

template <class T>
class Describe;
class Canvas;
class GameObject;

// Anchors pick a part of the parent (a point when anchor_min == anchor_max, a stretch
// otherwise), size_delta adds to that part's size and anchored_position moves the
// pivot from the anchors' point. The object's local scale scales it (and its
// children) about its pivot. An object under a canvas without a RectTransform fills
// its parent's rectangle.
// A node's rectangle in its own layout units and the map from those units to
// screen pixels (scale, then offset).
struct UiSpace {
    Rect rect;
    Vec2 scale{1.0f};
    Vec2 offset{0.0f};
    Vec2 to_screen(Vec2 p) const { return p * scale + offset; }
    Rect screen_rect() const;  // corners ordered even under a negative scale
};

class RectTransform : public Component {
public:
    static void describe(Describe<RectTransform>& d);

    Vec2 anchor_min{0.5f, 0.5f};
    Vec2 anchor_max{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchored_position{0.0f};
    Vec2 size_delta{100.0f, 100.0f};

    // The rectangle inside a parent rectangle, in the same units.
    Rect rect_in(const Rect& parent) const;
    // Where this object lands: laid out in the parent, scaled about the pivot.
    UiSpace space_in(const UiSpace& parent) const;

    Rect screen_rect() const;  // pixels from the bottom-left of the screen
    Rect canvas_rect() const;  // root canvas units (pixels / the canvas scale)
};

// The root Canvas of an object: the topmost one on it or an ancestor; null when none.
Canvas* root_canvas_of(const GameObject& o);
// The node's space given its parent's: its RectTransform's, or the parent's unchanged.
UiSpace child_space(const GameObject& o, const UiSpace& parent);
// The node's space found by walking up to its root canvas (the whole screen at
// scale 1 when there is none).
UiSpace ui_space_of(const GameObject& o);

}  // namespace eng
