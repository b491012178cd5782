// A short slow-motion pulse: asked for with StartSlowMo, time runs at 0.3 until
// a timer (advanced by game time times `speed`) passes its allowance; a second
// request while it runs ends it at once. It never overrides a time scale it did
// not set (pause, golden shot).
#pragma once
#include "engine/component.h"

namespace eng {
template <class T>
class Describe;
}

class SlowMotion : public eng::Component {
public:
    static void describe(eng::Describe<SlowMotion>& d);
    void start() override;
    void update() override;

    void StartSlowMo(float N_speed);

    static constexpr float slow_scale = 0.3f;
    static constexpr float default_speed = 5.0f;

    static bool is_slowmo;
    static bool is_slowmo_in_process;

    float currentBulletTimer = 0.0f;
    float bulletTimeAllowed = 1.0f;
    float speed = 0.0f;

private:
    void take_request();
    void end_pulse();
};
