/*
 * Picks targets that outrank soldiers and works the security terminal's button. urgent_target
 * gathers sounding sirens first, then barrels on threatening trucks, and returns the nearest one
 * that a line from the eye reaches. busy_with_terminal is meant to be called every frame, since
 * its tap is pressed in one call and lifted in a later one. The touch on button_finger is the only
 * state of that tap, so it is looked up in the input each time.
 */
#include "game/bot/ground_targets.h"

#include <vector>

#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "game/common/tags.h"
#include "game/enemies/wave_manager.h"
#include "game/vehicles/computer_controller.h"
#include "game/vehicles/enemy_truck.h"
#include "game/vehicles/speed_giver.h"
#include "game/vehicles/terminal_approach.h"
#include "game/vehicles/tower_alarms.h"
#include "game/weapons/gun.h"

namespace bot::ground_targets {
namespace {

// Barrels and sirens stand on their base: the middle of their body is a little higher.
constexpr float body_middle = 0.45f;

eng::Vec3 aim_point(const eng::GameObject& o) { return o.transform().position() + eng::Vec3(0.0f, body_middle, 0.0f); }

// Climbs from the struck object through its parents, so a hit on a child part of the target counts
// as a hit on the target.
bool within(const eng::GameObject* struck, const eng::GameObject& target) {
    for (const eng::GameObject* at = struck; at; at = at->transform().parent())
        if (at == &target) return true;
    return false;
}

bool in_sight(eng::Vec3 eye, const eng::GameObject& target) {
    const auto hit = eng::physics().linecast(eye, aim_point(target), Gun::shot_mask);
    // A line that strikes nothing also counts as clear, as nothing stands between the eye and the
    // aim point.
    return !hit || within(hit->object.get(), target);
}

eng::GameObject* nearest_in_sight(eng::Vec3 eye, const std::vector<eng::GameObject*>& among) {
    eng::GameObject* best = nullptr;
    float best_distance = 0.0f;
    for (eng::GameObject* o : among) {
        const float d = glm::distance(eye, aim_point(*o));
        // The distance is compared first, so the linecast is spent only on objects nearer than the
        // best so far. An empty list, or one with nothing in sight, gives null.
        if ((best && d >= best_distance) || !in_sight(eye, *o)) continue;
        best = o;
        best_distance = d;
    }
    return best;
}

// How far the truck still is from the nearest point of its route that fails the mission.
float distance_to_fail_point(const EnemyTruck& truck) {
    // Stays at -1 when the route has no live point that can fail the mission; callers must test
    // for that before comparing. The distance is a straight line from the truck, not the way left
    // along its route.
    float nearest = -1.0f;
    for (const eng::ObjectRef& ref : truck.pos_to_move) {
        const eng::GameObject* point = ref.get();
        const speed_giver* marker = point ? point->get_component<speed_giver>() : nullptr;
        if (!marker || !marker->can_fail_level) continue;
        const float d = glm::distance(truck.transform().position(), point->transform().position());
        if (nearest < 0.0f || d < nearest) nearest = d;
    }
    return nearest;
}

// Looks at the truck's direct children only, and skips barrels that are inactive.
void barrels_of(const eng::GameObject& truck, std::vector<eng::GameObject*>& out) {
    const eng::Transform& t = truck.transform();
    for (int i = 0; i < t.child_count(); ++i)
        if (eng::GameObject* c = t.child(i); c && c->active_in_hierarchy() && c->compare_tag(tags::explosion_barrel))
            out.push_back(c);
}

// The lists below are filled again at each call and kept, so that the bot's frame allocates nothing.
eng::GameObject* truck_barrel_to_shoot(eng::Vec3 eye, bool soldiers_standing) {
    static std::vector<EnemyTruck*> trucks;
    eng::world().find_objects_of_type(trucks);
    static std::vector<eng::GameObject*> barrels;
    barrels.clear();
    for (const EnemyTruck* truck : trucks) {
        if (truck->stopped()) continue;
        const float to_fail = distance_to_fail_point(*truck);
        // With soldiers standing, a truck 69 from its fail point is a threat, while one at 70 or
        // one without a fail point (-1) is not. With none standing, every truck still moving is a
        // threat.
        const bool threat = !soldiers_standing || (to_fail >= 0.0f && to_fail < truck_threat_distance);
        if (threat) barrels_of(truck->game_object(), barrels);
    }
    // Barrels of all threatening trucks compete together, so the nearest visible one wins
    // whichever truck carries it.
    return nearest_in_sight(eye, barrels);
}

eng::GameObject* siren_to_shoot(eng::Vec3 eye) {
    static std::vector<alarm_unit*> units;
    eng::world().find_objects_of_type(units);
    static std::vector<eng::GameObject*> sounding;
    sounding.clear();
    for (alarm_unit* u : units)
        if (u->sounding) sounding.push_back(&u->game_object());
    return nearest_in_sight(eye, sounding);
}

// A tap: pressed on one frame, lifted on the next.
void tap(const eng::GameObject& button) {
    eng::Input& in = eng::input();
    // Called on each frame the button shows, this alternates press and lift until the button goes
    // away.
    if (in.find_touch(button_finger)) {
        in.release_finger(button_finger);
        return;
    }
    if (const auto* rect = button.get_component<eng::RectTransform>())
        in.press_finger(button_finger, rect->screen_rect().center());
}

}  // namespace

eng::GameObject* urgent_target(eng::Vec3 eye, bool soldiers_standing) {
    if (eng::GameObject* siren = siren_to_shoot(eye)) return siren;
    // The callback may be unset, so it is tested before the call. Soldiers still to come count as
    // standing, which keeps a distant truck from becoming the target in a lull between them.
    const bool more_coming = Wave_manager::others_producing && Wave_manager::others_producing();
    return truck_barrel_to_shoot(eye, soldiers_standing || more_coming);
}

bool busy_with_terminal() {
    eng::Input& in = eng::input();
    const terminal_approach* approach = eng::world().find_object_of_type<terminal_approach>();
    if (!approach) {
        // The approach can vanish between press and lift; without this the finger would stay down.
        if (in.find_touch(button_finger)) in.release_finger(button_finger);
        return false;
    }
    const eng::GameObject* button = approach->button.get();
    if (button && button->active_in_hierarchy()) {
        tap(*button);
        return true;
    }
    // The button may be hidden by the very press that used it, so the lift has to happen here as
    // well.
    if (in.find_touch(button_finger)) in.release_finger(button_finger);
    const computer_controller* terminal = approach->get_component<computer_controller>();
    // Either condition holds the player: the walk to the terminal, or start_fill on a
    // computer_controller of the same object.
    return approach->walking() || (terminal && terminal->start_fill);
}

}  // namespace bot::ground_targets
