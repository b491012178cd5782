// CameraShake: each time it is switched on it shakes its object once, moving the
// local position and rotation with smooth noise that dies away over `duration`
// seconds of game time, puts the pose back and switches itself off.
#pragma once
#include "engine/component.h"
#include "engine/math.h"

namespace eng {

template <class T>
class Describe;

class CameraShake : public Component {
public:
    static void describe(Describe<CameraShake>& d);
    void on_enable() override;
    void update() override;
    void on_disable() override;

    // Switches the shake on, or starts it again from full strength when it is running.
    void shake();
    bool shaking() const { return shaking_; }

    float duration = 0.5f;            // seconds
    float magnitude = 0.1f;           // largest position offset, in units
    float rotation_magnitude = 1.0f;  // largest angle offset per axis, in degrees
    float roughness = 10.0f;          // noise changes per second

private:
    void restore();
    Vec3 noise(float t) const;  // each axis in [-1, 1]

    bool shaking_ = false;
    float elapsed_ = 0.0f;
    Vec3 base_position_{0.0f};
    Quat base_rotation_{1, 0, 0, 0};
    float seeds_[6] = {};
};

}  // namespace eng
