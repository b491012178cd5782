// The floating health bar above a soldier: "change_health" scales and shifts the
// foreground bar so that health 100 is a full bar and 0 an empty one.
#pragma once
#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
class Image;
}  // namespace eng

class health_bar_controller : public eng::Component {
public:
    static void describe(eng::Describe<health_bar_controller>& d);
    void awake() override;

    void change_health(int health);
    // The fill shown for a health value: health / 100, clamped to 0..1.
    static float fraction(int health);

    static constexpr float bar_length = 1.5f;

    eng::ObjectRef fg_object;
    eng::Ref<eng::Image> fg_image_bar;
};
