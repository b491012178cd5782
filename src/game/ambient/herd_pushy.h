// Scenery that keeps out of the way: a spinning feeler ray pushes the object
// away from whatever is near, harder the closer it is, and with nothing in reach
// the object drifts back home.
#pragma once
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
}

class HerdSimPushy : public eng::Component {
public:
    static constexpr float scanner_degrees_per_second = 500.0f;
    static constexpr float home_distance = 0.05f;

    static void describe(eng::Describe<HerdSimPushy>& d);
    void start() override;
    void fixed_update() override;

    eng::ObjectRef _scanner;
    float _pushDistance = 0.0f;
    float _pushForce = 0.0f;
    bool _returnToOriginalPosition = true;
    float _returnForce = 3.0f;
    eng::Vec3 _oPos{0.0f};

private:
    void return_home(float dt);
    bool usable_ = false;
};
