// Muzzle effects of the assault weapons: two flash flickers that spin and blink
// their renderer while shown, and a muzzle light that blinks. Each object hides
// itself as soon as it exists; the weapon shows it for a moment per shot.
#pragma once
#include <memory>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/render_components.h"

namespace eng {
template <class T>
class Describe;
}

// Shared by the flickers: waits of a random length toggle a component on and off
// until the object is switched off. The live count is for checks and tests.
class flicker_timing : public eng::Component {
public:
    static void describe(eng::Describe<flicker_timing>& d);
    float minWaitTime = 0.01f;
    float maxWaitTime = 0.03f;
    int live_flickers() const { return *live_; }
    int flickers_started() const { return started_; }

protected:
    eng::Routine flicker(eng::Ref<eng::Component> target);

private:
    // Shared with the running flickers: a routine may outlive its component when the world closes.
    std::shared_ptr<int> live_ = std::make_shared<int>(0);
    int started_ = 0;
};

class muzzle_flash_base : public flicker_timing {
public:
    static void describe(eng::Describe<muzzle_flash_base>& d);
    void awake() override;
    void update() override;
    eng::Ref<eng::MeshRenderer> muzzleflash;

protected:
    virtual int min_angle() const = 0;
    virtual int max_angle_exclusive() const = 0;
};

class MuzzleFlashSpinFromZero : public muzzle_flash_base {
public:
    static void describe(eng::Describe<MuzzleFlashSpinFromZero>& d);

protected:
    int min_angle() const override { return 0; }
    int max_angle_exclusive() const override { return 359; }
};

class MuzzleFlashSpinFromOne : public muzzle_flash_base {
public:
    static void describe(eng::Describe<MuzzleFlashSpinFromOne>& d);

protected:
    int min_angle() const override { return 1; }
    int max_angle_exclusive() const override { return 360; }
};

class LightFlickering : public flicker_timing {
public:
    static void describe(eng::Describe<LightFlickering>& d);
    void awake() override;
    void update() override;
    eng::Ref<eng::Light> MuzzleFlashLight;
};
