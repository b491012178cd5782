#include "game/weapons/laser_aim.h"

#include "engine/anim/animator.h"
#include "engine/describe.h"
#include "engine/log.h"
#include "engine/particles.h"
#include "engine/physics/physics_world.h"
#include "engine/world.h"
#include "game/common/find_tagged.h"
#include "game/weapons/gun.h"
#include "game/common/run_state.h"

void LaserAim::describe(eng::Describe<LaserAim>& d) {
    d.field("laser_length", &LaserAim::laser_length);
    d.field("laserPrefab", &LaserAim::laserPrefab);
    d.field("laserFlarePrefab", &LaserAim::laserFlarePrefab);
}

void LaserAim::start() {
    const eng::Vec3 at = transform().position();
    if (laserPrefab)
        if (eng::GameObject* line = eng::world().instantiate(laserPrefab, at, eng::quat_identity, &game_object()))
            lRender = line->get_component_in_children<eng::LineRenderer>();
    if (!lRender && !warned_no_line_) {
        warned_no_line_ = true;
        eng::log_warning("LaserAim on " + game_object().name() + ": laserPrefab has no LineRenderer; no laser is drawn");
    }
    anim = get_component<eng::Animator>();
    if (laserFlarePrefab)
        if (eng::GameObject* flare = eng::world().instantiate(laserFlarePrefab, at, eng::quat_identity)) lFlare = flare->ref();
}

// While the scope is up the weapon is out of sight, and so is its laser.
void LaserAim::update() {
    laserStartingPoint = eng::ObjectRef(common::tagged("laser_point"));
    const eng::GameObject* from = laserStartingPoint.get();
    if (!from || run::Zooming) {
        show(false);  // no stale line without its starting point
        return;
    }
    line_start = from->transform().position();
    const eng::Vec3 ahead = from->transform().forward();
    const auto hit = eng::physics().raycast(line_start, ahead, laser_length);
    line_end = hit ? hit->point : line_start + ahead * laser_length;
    show(true);
}

// The weapon put away takes its laser with it; the flare is not its child.
void LaserAim::on_disable() { show(false); }

void LaserAim::show(bool shown) {
    draw_line(shown);
    eng::GameObject* flare = lFlare.get();
    if (!flare) return;
    if (flare->active_self() != shown) flare->set_active(shown);
    if (shown) flare->transform().set_position(line_end);
}

// The line runs in world space from the starting point to the end just found.
void LaserAim::draw_line(bool shown) {
    eng::LineRenderer* line = lRender.get();
    if (!line) return;
    line->use_world_space = true;
    line->set_position_count(shown ? 2 : 0);
    if (!shown) return;
    line->set_position(0, line_start);
    line->set_position(1, line_end);
}

MM_COMPONENT(LaserAim)
