/*
 * Chooses the enemy vehicle worth a rocket, tells whether the weapon in hand suits it, and finds
 * the tutorial hint waiting to be dismissed. Objects with the enemy tag pass a type, a life and a
 * sight test before one is returned. The rocket count gates both the target and the switch, so
 * with none left both settle on the rifle.
 */
#include "game/bot/vehicle_targets.h"

#include <vector>

#include "engine/physics/physics_world.h"
#include "engine/world.h"
#include "game/common/tags.h"
#include "game/vehicles/destructible_gunship.h"
#include "game/vehicles/heli_controller.h"
#include "game/vehicles/humvee_controller.h"
#include "game/weapons/gun.h"
#include "game/weapons/hit_tags.h"
#include "game/weapons/weapon_holder.h"

namespace bot::vehicle_targets {
namespace {

constexpr int launcher_index = 0;  // the weapon holder numbers the launcher 0
const eng::Vec3 hull_centre{0.0f, 1.1f, 0.0f};

// No destroyed flag is read for a helicopter: it counts as alive while it is active and keeps the
// enemy tag.
bool alive(const eng::GameObject& o) {
    if (!o.active_in_hierarchy() || o.destroy_pending() || !o.compare_tag(tags::enemy)) return false;
    if (const auto* ship = o.get_component<destructible_gunship>()) return !ship->is_destroyed;
    if (const auto* car = o.get_component<humvee_controller>()) return !car->is_destroyed;
    return true;
}

// The line ends 1.1 above the vehicle's origin. Hitting one of the vehicle's own parts still
// counts as seen, because both objects are reduced to their owner before the comparison.
bool seen_from(const eng::Vec3& eye, const eng::GameObject& vehicle) {
    const auto hit = eng::physics().linecast(eye, vehicle.transform().position() + hull_centre, Gun::shot_mask);
    return !hit || (hit->object.get() && &hit_tags::owner(*hit->object.get()) == &hit_tags::owner(vehicle));
}

const WeaponHolder* holder() {
    const eng::GameObject* player = eng::world().find_with_tag(tags::player);
    return player ? player->get_component_in_children<WeaponHolder>() : nullptr;
}

}  // namespace

bool is_vehicle(const eng::GameObject& o) {
    return o.get_component<heli_controller>() || o.get_component<destructible_gunship>() ||
           o.get_component<humvee_controller>();
}

eng::GameObject* threat(const eng::Vec3& eye) {
    if (Gun::rockets_available() <= 0) return nullptr;
    static std::vector<eng::ObjectRef> enemies;  // kept: the bot's frame allocates nothing
    eng::world().find_all_with_tag(tags::enemy, enemies);
    eng::GameObject* best = nullptr;
    float best_distance = 0.0f;
    for (const eng::ObjectRef& ref : enemies) {
        eng::GameObject* v = ref.get();
        if (!v || !is_vehicle(*v) || !alive(*v)) continue;
        const float d = eng::distance(eye, v->transform().position());
        // Distance is tested first to spare the linecast: with a vehicle at 25 chosen, one at 30
        // is dropped uncast, and a tie keeps the earlier one.
        if ((best && d >= best_distance) || !seen_from(eye, *v)) continue;
        best = v;
        best_distance = d;
    }
    return best;
}

bool needs_switch(const eng::GameObject* target) {
    const WeaponHolder* h = holder();
    if (!h) return false;
    const bool want_launcher = target && is_vehicle(*target) && Gun::rockets_available() > 0;
    // With the launcher in hand and a null target this is true != false, so a switch is due.
    return (h->GunIndex == launcher_index) != want_launcher;
}

const char* tutorial_ok(const eng::GameObject& hud) {
    static const char* const oks[] = {"Tutorial/MoveJoystick/Ok", "Tutorial/CameraMove/Ok", "Tutorial/Aim/Ok",
                                      "Tutorial/Shoot/Ok",        "Tutorial/Grenade/Ok",    "Tutorial/MiniMap/Ok"};
    for (const char* ok : oks)
        if (const eng::GameObject* o = hud.transform().find(ok); o && o->active_in_hierarchy()) return ok;
    return nullptr;
}

}  // namespace bot::vehicle_targets
