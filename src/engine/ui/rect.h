// An axis-aligned rectangle of the interface: x, y is its bottom-left corner,
// in canvas units or screen pixels depending on who hands it out.
#pragma once
#include "engine/math.h"

namespace eng {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges included.
    bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    static Rect from_min_max(Vec2 lo, Vec2 hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace eng
