/*
 * Finds and picks the points vehicles use, and handles a vehicle's turning, blast and exit from
 * the battle. points_of or route_of builds a list of references, pick_index chooses a place in it
 * and point_at resolves that place; an index of -1 and a vanished object both end as null, so one
 * null test covers them.
 */
#include "game/vehicles/vehicle_common.h"

#include "engine/random.h"
#include "engine/world.h"
#include "game/common/messages.h"
#include "game/enemies/enemy_common.h"
#include "game/enemies/enemy_spawner.h"
#include "game/common/find_tagged.h"
#include "game/common/run_state.h"
#include "game/common/tags.h"

namespace vehicles {
namespace {
// Depth first, parent before children: A with children B and D, where B holds C, gives A, B, C, D.
void collect(const eng::GameObject& o, std::vector<eng::ObjectRef>& out) {
    out.push_back(o.ref());
    for (int i = 0; i < o.transform().child_count(); ++i) collect(*o.transform().child(i), out);
}
}  // namespace

std::vector<eng::ObjectRef> points_of(const char* tag) {
    std::vector<eng::ObjectRef> points;
    eng::GameObject* holder = common::tagged(tag);
    if (!holder) return points;
    // A list component wins even when its list is empty; the children are read only without one.
    if (const vehicle_start_points* list = holder->get_component<vehicle_start_points>()) return list->trasn;
    for (int i = 0; i < holder->transform().child_count(); ++i) points.push_back(holder->transform().child(i)->ref());
    return points;
}

std::vector<eng::ObjectRef> route_of(const eng::GameObject& container) {
    std::vector<eng::ObjectRef> route;
    collect(container, route);
    return route;
}

int pick_index(int id, int count) {
    if (count <= 0) return -1;
    // With count 3, id 2 is kept, while 3 or -1 draws at random.
    return id >= 0 && id < count ? id : eng::random_range(0, count);
}

const eng::GameObject* point_at(const std::vector<eng::ObjectRef>& points, int index) {
    return index >= 0 && index < static_cast<int>(points.size()) ? points[index].get() : nullptr;
}

bool tutorial_running() { return run::is_tut_running; }

void leave_the_battle(eng::GameObject& vehicle) {
    // Untagged first, so the check that follows no longer finds it under its old tag.
    vehicle.set_tag(eng::Name("Untagged"));
    common::send_to_first_tagged(tags::env, msg::CheckForWaves);
}

eng::GameObject* blast_at(const eng::PrefabRef& blast, eng::Vec3 at) {
    eng::GameObject* b = enemies::spawn_at(blast, at);
    if (b) b->send_message(msg::rocket_hit, b->ref());  // a plain effect has no receiver
    return b;
}

void turn_towards(eng::Transform& t, eng::Vec3 target, float factor) {
    const eng::Vec3 to = target - t.position();
    // Closer than 0.00001 units there is no usable direction to normalize.
    if (eng::sq_magnitude(to) < 1e-10f) return;
    t.set_rotation(eng::slerp(t.rotation(), eng::look_rotation(eng::normalized(to)), factor));
}

}  // namespace vehicles
