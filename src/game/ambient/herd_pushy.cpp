/*
 * Turns a scanner object a little on each physics step and casts one ray along its forward axis. A
 * hit moves this object against the ray; a miss, or an unusable setup, lets return_home() pull it
 * towards the position stored by start().
 */
#include "game/ambient/herd_pushy.h"

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/physics/physics_world.h"
#include "engine/world.h"

void HerdSimPushy::describe(eng::Describe<HerdSimPushy>& d) {
    d.field("_scanner", &HerdSimPushy::_scanner);
    d.field("_pushDistance", &HerdSimPushy::_pushDistance);
    d.field("_pushForce", &HerdSimPushy::_pushForce);
    d.field("_returnToOriginalPosition", &HerdSimPushy::_returnToOriginalPosition);
    d.field("_returnForce", &HerdSimPushy::_returnForce);
}

// A missing scanner or a reach of 0 or less would divide by zero or cast from
// nowhere: the object then only drifts home.
void HerdSimPushy::start() {
    _oPos = transform().position();
    // Scales the reach with the object's size, once and in place: 2 at a scale of 1.5 becomes 3.
    _pushDistance *= transform().local_scale().x;
    usable_ = _scanner.get() && _pushDistance > 0.0f;
    if (!usable_)
        eng::log_warning("HerdSimPushy on " + game_object().name() +
                         ": needs a _scanner and a _pushDistance above 0; it will not push");
}

void HerdSimPushy::fixed_update() {
    const float dt = eng::delta_time();
    eng::GameObject* scanner = _scanner.get();
    if (!usable_ || !scanner) {
        return_home(dt);
        return;
    }
    eng::Transform& s = scanner->transform();
    s.set_rotation(eng::angle_axis(scanner_degrees_per_second * dt, s.up()) * s.rotation());
    const eng::Vec3 ahead = s.forward();
    const auto hit = eng::physics().raycast(s.position(), ahead, _pushDistance);
    if (!hit) {
        return_home(dt);
        return;
    }
    // Runs from 0 at the end of the reach to 1 at the scanner: with a reach of 4, a hit at 1 gives
    // 0.75.
    const float closeness = (_pushDistance - hit->distance) / _pushDistance;
    transform().set_position(transform().position() - ahead * dt * closeness * _pushForce);
}

void HerdSimPushy::return_home(float dt) {
    const eng::Vec3 p = transform().position();
    if (!_returnToOriginalPosition || eng::distance(p, _oPos) <= home_distance) return;
    // Covers a share of the remaining way, so the drift slows near home: force 3 and a step of
    // 0.02 s give 6 percent.
    transform().set_position(p - (p - _oPos) * dt * _returnForce);
}

MM_COMPONENT(HerdSimPushy)
