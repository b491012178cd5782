#include "game/assault/muzzle_flash.h"

#include <memory>
#include <utility>

#include "engine/describe.h"
#include "engine/random.h"
#include "engine/world.h"

namespace {

// Ends the count of live flickers however the routine ends (its object switched off too, or the
// world closing after the component is gone: the count is shared, not the component's own).
struct live_count {
    std::shared_ptr<int> n;
    explicit live_count(std::shared_ptr<int> c) : n(std::move(c)) { ++*n; }
    ~live_count() { --*n; }
    live_count(const live_count&) = delete;
    live_count& operator=(const live_count&) = delete;
};

}  // namespace

void flicker_timing::describe(eng::Describe<flicker_timing>& d) {
    d.field("minWaitTime", &flicker_timing::minWaitTime);
    d.field("maxWaitTime", &flicker_timing::maxWaitTime);
}

eng::Routine flicker_timing::flicker(eng::Ref<eng::Component> target) {
    live_count alive(live_);
    ++started_;
    for (;;) {
        co_await eng::wait_seconds(eng::random_range(minWaitTime, maxWaitTime));
        eng::Component* c = target.get();
        if (!c) co_return;
        c->set_enabled(!c->enabled());
    }
}

void muzzle_flash_base::describe(eng::Describe<muzzle_flash_base>& d) {
    d.base<flicker_timing>();
    d.field("muzzleflash", &muzzle_flash_base::muzzleflash);
}

// Hidden from the start, not from the first frame: a flash under a weapon that
// switches itself off would otherwise first hide itself on the first shot.
void muzzle_flash_base::awake() {
    if (!muzzleflash) muzzleflash = eng::Ref<eng::MeshRenderer>(get_component<eng::MeshRenderer>());
    game_object().set_active(false);
}

void muzzle_flash_base::update() {
    eng::MeshRenderer* r = muzzleflash.get();
    if (!r) return;
    r->set_enabled(true);
    const int angle = eng::random_range(min_angle(), max_angle_exclusive());
    transform().rotate(eng::Vec3(0.0f, static_cast<float>(angle), 0.0f));
    start_routine(flicker(eng::Ref<eng::Component>(r)));
}

void MuzzleFlashSpinFromZero::describe(eng::Describe<MuzzleFlashSpinFromZero>& d) { d.base<muzzle_flash_base>(); }
void MuzzleFlashSpinFromOne::describe(eng::Describe<MuzzleFlashSpinFromOne>& d) { d.base<muzzle_flash_base>(); }

void LightFlickering::describe(eng::Describe<LightFlickering>& d) {
    d.base<flicker_timing>();
}

void LightFlickering::awake() { game_object().set_active(false); }

void LightFlickering::update() {
    MuzzleFlashLight = eng::Ref<eng::Light>(get_component<eng::Light>());
    if (eng::Light* light = MuzzleFlashLight.get()) start_routine(flicker(eng::Ref<eng::Component>(light)));
}

MM_COMPONENT_NAMED(MuzzleFlashSpinFromZero, "MuzzzleFlash1")
MM_COMPONENT_NAMED(MuzzleFlashSpinFromOne, "MuzzzleFlash2")
MM_COMPONENT(LightFlickering)
