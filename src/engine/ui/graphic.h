// The interface's drawn widgets: Image (a sprite or a plain box, optionally filled in
// part) and Text (a label laid out in its rectangle: wrapped, line breaks kept, shrunk
// to fit), both Graphics with a colour and a raycast-target switch.
#pragma once
#include <string>

#include "engine/asset.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ui/text_layout.h"

namespace eng {

template <class T>
class Describe;

// A raycast target is what a press under the pointer lands on.
class Graphic : public Component {
public:
    static void describe(Describe<Graphic>& d);
    Color color = colors::white;
    bool raycast_target = true;
};

class Image : public Graphic {
public:
    enum class FillMethod { none = 0, horizontal = 1, vertical = 2, radial360 = 3 };
    // Where the fill starts. horizontal: 0 left, 1 right. vertical: 0 bottom, 1 top.
    // radial360: 0 bottom, 1 right, 2 top, 3 left.
    static void describe(Describe<Image>& d);
    void awake() override { set_fill_amount(fill_amount); }

    AssetId sprite;  // "sprite:..."; empty: a box of the colour
    FillMethod fill_method = FillMethod::none;
    int fill_origin = 0;
    bool fill_clockwise = true;
    float fill_amount = 1.0f;  // 0..1

    void set_fill_amount(float amount) { fill_amount = clamp01(amount); }
};

class Text : public Graphic {
public:
    // As a 3x3 grid read row by row from the top.
    enum class Alignment {
        upper_left = 0, upper_center, upper_right,
        middle_left, middle_center, middle_right,
        lower_left, lower_center, lower_right
    };
    static void describe(Describe<Text>& d);
    Text() {
        color = Color{0.196f, 0.196f, 0.196f, 1.0f};
        raycast_target = false;  // labels let presses through to what is under them
    }

    std::string text;
    float font_size = 14.0f;  // canvas units
    Alignment alignment = Alignment::upper_left;
    // The text is right to left, already in visual order (shaped Arabic): it wraps
    // from the right end and its left and right alignments swap.
    bool right_to_left = false;

    void set_text(std::string value) { text = std::move(value); }
    // The alignment as drawn: mirrored left to right for a right-to-left text.
    Alignment shown_alignment() const;
    // The text laid out in a box of pixels from a pixel size; kept until the text,
    // the box, the size, the direction or the installed measure changes.
    const TextLayout& layout(Vec2 box, float pixel_size) const;

private:
    struct LayoutKey {
        std::string text;
        Vec2 box{-1.0f};
        float pixel_size = -1.0f;
        bool right_to_left = false;
        unsigned measure = 0;
    };
    mutable LayoutKey layout_key_;
    mutable TextLayout layout_;
};

}  // namespace eng
