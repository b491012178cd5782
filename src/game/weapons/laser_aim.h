// A laser sight: a line from the object tagged "laser_point" along its forward
// direction to the first thing it hits (or its full length), with a flare at
// the end. The line is written into the line renderer of the spawned laser, which
// the renderer draws; both are hidden while the scope is up or the weapon away.
#pragma once
#include "engine/asset.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
class Animator;
class LineRenderer;
}  // namespace eng

class LaserAim : public eng::Component {
public:
    static void describe(eng::Describe<LaserAim>& d);
    void start() override;
    void update() override;
    void on_disable() override;

    float laser_length = 50.0f;
    eng::PrefabRef laserPrefab;
    eng::PrefabRef laserFlarePrefab;
    eng::ObjectRef laserStartingPoint;
    eng::Ref<eng::LineRenderer> lRender;  // the spawned laser's line
    eng::ObjectRef lFlare;
    eng::Ref<eng::Animator> anim;
    eng::Vec3 line_start{0.0f};
    eng::Vec3 line_end{0.0f};

private:
    void show(bool shown);
    void draw_line(bool shown);
    bool warned_no_line_ = false;
};
