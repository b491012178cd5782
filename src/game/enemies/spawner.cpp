/*
 * Drops in one object at a time while fewer than ObjectCount carry the enemy tag. update checks
 * the template, the count and the waiting time, then spawn_one places the object and restarts the
 * wait.
 */
#include "game/enemies/spawner.h"

#include "engine/describe.h"
#include "engine/random.h"
#include "engine/render_components.h"
#include "engine/world.h"
#include "game/common/tags.h"

void Spawner::describe(eng::Describe<Spawner>& d) {
    d.field("ObjectSpawn", &Spawner::ObjectSpawn);
    d.field("parent", &Spawner::parent);
    d.field("ObjectCount", &Spawner::ObjectCount);
    d.field("TimeSpawn", &Spawner::TimeSpawn);
    d.field("Radiun", &Spawner::Radiun);
    d.field("timeSpawnTemp", &Spawner::timeSpawnTemp);
}

// The marker that shows the spawner in the editor is not part of the game.
void Spawner::start() {
    if (eng::MeshRenderer* marker = get_component<eng::MeshRenderer>()) marker->set_enabled(false);
}

void Spawner::update() {
    static const eng::Name enemy_tag = tags::enemy;
    if (!ObjectSpawn) return;
    // Counts every object with the tag, whoever made it; an ObjectCount of 0 stops spawning
    // altogether.
    if (static_cast<float>(eng::world().count_with_tag(enemy_tag)) >= ObjectCount) return;
    if (eng::time() - timeSpawnTemp < TimeSpawn) return;
    spawn_one();
}

void Spawner::spawn_one() {
    // The two offsets are drawn separately, so objects scatter over a square, not a circle.
    const float a = static_cast<float>(eng::random_range(-Radiun, Radiun));
    const float b = static_cast<float>(eng::random_range(-Radiun, Radiun));
    const eng::Vec3 at = transform().position() + eng::Vec3(a, drop_height, b);
    eng::GameObject* spawned = eng::world().instantiate(ObjectSpawn, at, eng::quat_identity);
    if (spawned) {
        if (eng::GameObject* holder = parent.get()) spawned->transform().set_parent(holder);
        spawned->transform().set_local_scale(eng::Vec3(static_cast<float>(eng::random_range(min_scale, max_scale_exclusive))));
    }
    // Set even when nothing was spawned, so a failed attempt also waits TimeSpawn before the next.
    timeSpawnTemp = static_cast<float>(eng::time());
}

MM_COMPONENT(Spawner)
