// A laser sight: a line from the object tagged "laser_point" along its forward
// direction to the first thing it hits (or its full length), with a flare at
// the end. The line's two ends are kept for the renderer.
#pragma once
#include "engine/asset.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
class Animator;
}  // namespace eng

class LaserAim : public eng::Component {
public:
    static void describe(eng::Describe<LaserAim>& d);
    void start() override;
    void update() override;

    float laser_length = 50.0f;
    eng::PrefabRef laserPrefab;
    eng::PrefabRef laserFlarePrefab;
    eng::ObjectRef laserStartingPoint;
    eng::ObjectRef lRender;  // the spawned line object
    eng::ObjectRef lFlare;
    eng::Ref<eng::Animator> anim;
    eng::Vec3 line_start{0.0f};
    eng::Vec3 line_end{0.0f};
};
