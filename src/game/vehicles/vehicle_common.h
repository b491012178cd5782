// Helpers the vehicles share: point lists on tagged holders, routes read from a
// container's hierarchy, index picking with a random fallback, the tutorial pause
// and the end of a destroyed enemy vehicle (untagged, its blast, then the wave check).
#pragma once
#include <vector>

#include "engine/asset.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ref.h"

namespace vehicles {

// The points on the object with the tag: its vehicle_start_points list, else its
// children. Empty when no such object is active.
std::vector<eng::ObjectRef> points_of(const char* tag);

// Every object of the container's hierarchy in hierarchy order, the container first.
std::vector<eng::ObjectRef> route_of(const eng::GameObject& container);

// id when it indexes a list of count, else a uniform random index; -1 for an empty list.
int pick_index(int id, int count);

// The position of the point at index, or null when the index or the point is gone.
const eng::GameObject* point_at(const std::vector<eng::ObjectRef>& points, int index);

// True while the tutorial runs; route followers stand still then.
bool tutorial_running();

// A destroyed enemy vehicle stops counting as an enemy and asks the waves to go on.
void leave_the_battle(eng::GameObject& vehicle);

// Spawns a destroyed vehicle's blast template at a point; a blast that carries a
// rocket_damage_controller goes off there at once and hurts the soldiers around.
eng::GameObject* blast_at(const eng::PrefabRef& blast, eng::Vec3 at);

// Turns toward a point by spherical interpolation with factor t (nothing when already there).
void turn_towards(eng::Transform& t, eng::Vec3 target, float factor);

}  // namespace vehicles
