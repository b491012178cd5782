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
    d.method("set_fill_amount", &Image::set_fill_amount);
}

void Text::describe(Describe<Text>& d) {
    d.base<Graphic>();
    d.field("text", &Text::text);
    d.field("font_size", &Text::font_size);
    d.field("alignment", &Text::alignment);
    d.method("set_text", &Text::set_text);
}

}  // namespace eng

MM_COMPONENT_NAMED(eng::Image, "Image")
MM_COMPONENT_NAMED(eng::Text, "Text")
