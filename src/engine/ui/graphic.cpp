/*
 * Registers the fields of the drawn widgets and derives what a Text does not store directly: the
 * side it is drawn on and its laid-out lines. The lines are cached in the Text behind a key of the
 * inputs they depend on.
 */
#include "engine/ui/graphic.h"

#include "engine/describe.h"

namespace eng {

void Graphic::describe(Describe<Graphic>& d) {
    d.field("color", &Graphic::color);
    d.field("raycast_target", &Graphic::raycast_target);
}

void Image::describe(Describe<Image>& d) {
    d.base<Graphic>();
    d.field("sprite", &Image::sprite);
    d.field("fill_method", &Image::fill_method);
    d.field("fill_origin", &Image::fill_origin);
    d.field("fill_clockwise", &Image::fill_clockwise);
    d.field("fill_amount", &Image::fill_amount);
    d.method<&Image::set_fill_amount>("set_fill_amount");
}

void Text::describe(Describe<Text>& d) {
    d.base<Graphic>();
    d.field("text", &Text::text);
    d.field("font_size", &Text::font_size);
    d.field("alignment", &Text::alignment);
    d.field("right_to_left", &Text::right_to_left);
    d.method<&Text::set_text>("set_text");
}

Text::Alignment Text::shown_alignment() const {
    const int a = static_cast<int>(alignment);
    const int column = a % 3;
    if (!right_to_left || column == 1) return alignment;
    // Keeps the row and mirrors the column: upper_left (0) becomes 2, upper_right, and
    // middle_right (5) becomes 5 - 2 + 0 = 3, middle_left.
    return static_cast<Alignment>(a - column + (2 - column));
}

const TextLayout& Text::layout(Vec2 box, float pixel_size) const {
    const unsigned measure = text_measure_generation();
    // An input that affects layout_text must also be in this key, or a stale layout is returned.
    const bool same = layout_key_.text == text && layout_key_.box == box && layout_key_.pixel_size == pixel_size &&
                      layout_key_.right_to_left == right_to_left && layout_key_.measure == measure;
    if (!same) {
        layout_key_ = {text, box, pixel_size, right_to_left, measure};
        layout_ = layout_text(text, box, pixel_size, text_measure(), right_to_left);
    }
    // A reference to the cache: a later call with other inputs overwrites what it refers to.
    return layout_;
}

}  // namespace eng

MM_COMPONENT_NAMED(eng::Image, "Image")
MM_COMPONENT_NAMED(eng::Text, "Text")
