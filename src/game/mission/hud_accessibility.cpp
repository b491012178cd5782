#include "game/mission/hud_accessibility.h"

#include "engine/object.h"
#include "engine/ui/rect_transform.h"

namespace hud_access {
namespace {

bool fills_parent(const eng::RectTransform& r) {
    return r.anchor_min == eng::Vec2(0.0f) && r.anchor_max == eng::Vec2(1.0f) && r.size_delta == eng::Vec2(0.0f);
}

// Left becomes right: the anchors and the pivot turn about the parent's middle, the offset flips.
void mirror(eng::RectTransform& r) {
    const float min_x = r.anchor_min.x;
    r.anchor_min.x = 1.0f - r.anchor_max.x;
    r.anchor_max.x = 1.0f - min_x;
    r.pivot.x = 1.0f - r.pivot.x;
    r.anchored_position.x = -r.anchored_position.x;
}

// About its anchor: the offset from the anchor and the element's own size grow together.
void scale(eng::GameObject& o, eng::RectTransform& r, float s) {
    r.anchored_position *= s;
    o.transform().set_local_scale(o.transform().local_scale() * eng::Vec3(s, s, 1.0f));
}

void lay_out_element(eng::GameObject& o, const accessibility::Options& opt) {
    eng::RectTransform* r = o.get_component<eng::RectTransform>();
    if (!r || fills_parent(*r)) {  // without a RectTransform an object fills its parent too
        for (int i = 0; i < o.transform().child_count(); ++i) lay_out_element(*o.transform().child(i), opt);
        return;
    }
    if (opt.left_handed) mirror(*r);
    if (opt.hud_scale != 1.0f) scale(o, *r, opt.hud_scale);
}

}  // namespace

void lay_out(eng::GameObject& hud, const accessibility::Options& o) {
    if (!o.left_handed && o.hud_scale == 1.0f) return;
    for (const char* part : play_parts) {
        if (eng::GameObject* p = hud.transform().find(part)) lay_out_element(*p, o);
    }
}

}  // namespace hud_access
