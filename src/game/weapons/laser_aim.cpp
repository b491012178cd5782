#include "game/weapons/laser_aim.h"

#include "engine/anim/animator.h"
#include "engine/describe.h"
#include "engine/physics/physics_world.h"
#include "engine/world.h"
#include "game/mission/find_tagged.h"

void LaserAim::describe(eng::Describe<LaserAim>& d) {
    d.field("laser_length", &LaserAim::laser_length);
    d.field("laserPrefab", &LaserAim::laserPrefab);
    d.field("laserFlarePrefab", &LaserAim::laserFlarePrefab);
}

void LaserAim::start() {
    const eng::Vec3 at = transform().position();
    if (laserPrefab)
        if (eng::GameObject* line = eng::world().instantiate(laserPrefab, at, eng::quat_identity, &game_object()))
            lRender = line->ref();
    anim = get_component<eng::Animator>();
    if (laserFlarePrefab)
        if (eng::GameObject* flare = eng::world().instantiate(laserFlarePrefab, at, eng::quat_identity)) lFlare = flare->ref();
}

void LaserAim::update() {
    laserStartingPoint = eng::ObjectRef(mission::tagged("laser_point"));
    const eng::GameObject* from = laserStartingPoint.get();
    if (!from) return;
    line_start = from->transform().position();
    const eng::Vec3 ahead = from->transform().forward();
    const auto hit = eng::physics().raycast(line_start, ahead, laser_length);
    line_end = hit ? hit->point : line_start + ahead * laser_length;
    if (eng::GameObject* flare = lFlare.get()) flare->transform().set_position(line_end);
}

MM_COMPONENT(LaserAim)
