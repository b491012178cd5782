// The golden bullet's launch: the fire sound as it appears, then on its first
// frame the barrel smoke and muzzle flash are left behind in the world and the
// flight and its moving sound begin.
#pragma once
#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
}

class golden_bullet_starter : public eng::Component {
public:
    static void describe(eng::Describe<golden_bullet_starter>& d);
    void on_enable() override;
    void start() override;

    void launch();

    static constexpr double muzzle_life = 1.0;
    static constexpr double barrel_life = 0.5;

    eng::ObjectRef barrel_obj;
    eng::ObjectRef muzzle;
    eng::ObjectRef start_point;  // "start" in data
    eng::ObjectRef end_point;    // "end" in data
    float speed = 20.0f;
    bool reached = false;

private:
    void leave_behind(const eng::ObjectRef& effect, const char* what);
};
