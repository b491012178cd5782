#include "engine/figure.h"

#include "engine/describe.h"

namespace eng {

void Figure::describe(Describe<Figure>& d) {
    d.field("kind", &Figure::kind);
    d.field("pose", &Figure::pose);
    d.field("color", &Figure::color);
    d.field("accent", &Figure::accent);
    d.field("height", &Figure::height);
    d.field("phase", &Figure::phase);
}

}  // namespace eng

MM_COMPONENT_NAMED(eng::Figure, "Figure")
