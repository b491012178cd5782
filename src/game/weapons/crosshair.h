// Desktop-era aiming overlays: a drawn crosshair whose four bars spread while
// the pointer button or W is held and close again otherwise, and a collimator
// that only switches itself off. Both objects switch themselves off.
#pragma once
#include "engine/component.h"
#include "engine/math.h"

namespace eng {
template <class T>
class Describe;
template <class S>
class DescribeStruct;
}  // namespace eng

struct spreading {
    static void describe(eng::DescribeStruct<spreading>& d);
    float spread = 0.0f;
    float maxSpread = 0.0f;
    float minSpread = 0.0f;
    float spreadPerSecond = 0.0f;
    float decreasePerSecond = 0.0f;
};

class Crosshair : public eng::Component {
public:
    static void describe(eng::Describe<Crosshair>& d);
    void awake() override;
    void update() override;
    void late_update() override;

    bool drawCrosshair = true;
    eng::Color crosshairColor = eng::colors::white;
    float width = 3.0f;
    float height = 20.0f;
    spreading spread;
};

class Collimator : public eng::Component {
public:
    static void describe(eng::Describe<Collimator>& d) {}
    void start() override;
};
