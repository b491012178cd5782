/*
 * Keeps visibleTargets up to date: a routine begun in start() calls FindVisibleTargets, which
 * gathers colliders in a sphere and then drops those without a health interface, outside the cone,
 * dead or behind an obstacle. The list is rebuilt from scratch on each scan and holds references,
 * so an entry can go empty before the next one. DirFromAngle and ViewCast stand apart from the
 * scan and probe a single direction against the obstacles.
 */
#include "game/ai_kit/ai_field_of_view.h"

#include <cmath>

#include "engine/describe.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/world.h"
#include "game/ai_kit/ai_attack.h"
#include "game/common/health_callbacks.h"
#include "game/enemies/soldier_sight.h"
#include "game/player/player_damage_controller.h"

namespace Korvane {

void AIFieldOfView::describe(eng::Describe<AIFieldOfView>& d) {
    d.field("viewRadius", &AIFieldOfView::viewRadius);
    d.field("viewAngle", &AIFieldOfView::viewAngle);
    d.field("targetMask", &AIFieldOfView::targetMask);
    d.field("obstacleMask", &AIFieldOfView::obstacleMask);
    d.field("eyeHeight", &AIFieldOfView::eyeHeight);
    d.method<&AIFieldOfView::FindVisibleTargets>("FindVisibleTargets");
}

void AIFieldOfView::awake() { visibleTargets.clear(); }

void AIFieldOfView::start() { start_routine(FindTargetsWithDelay(refresh_seconds)); }

eng::Routine AIFieldOfView::FindTargetsWithDelay(float delay) {
    for (;;) {
        // The wait comes first, so the list stays empty for the first 0.2 seconds after start().
        co_await eng::wait_seconds(delay);
        FindVisibleTargets();
    }
}

eng::Vec3 AIFieldOfView::eye() const { return transform().position() + eng::Vec3(0.0f, eyeHeight, 0.0f); }

bool AIFieldOfView::target_alive(eng::GameObject& target) {
    // The player's own health decides; its interface's alive test counts only the first 100 points.
    if (const auto* player = target.get_component<player_damage_controller>())
        return !player->is_player_dead && (player->total_health <= 0.0f || player->overall_damage < player->total_health);
    const IHealthCallbacks* h = health_interface_of(target);
    return h && h->IsAlive();
}

void AIFieldOfView::FindVisibleTargets() {
    visibleTargets.clear();
    const eng::Vec3 from = eye();
    const eng::Vec3 forward = transform().forward();
    static std::vector<eng::Ref<eng::Collider>> near;  // reused: nothing in the loop looks again
    eng::physics().overlap_sphere(transform().position(), viewRadius, static_cast<unsigned>(targetMask), near);
    for (const eng::Ref<eng::Collider>& ref : near) {
        eng::Collider* c = ref.get();
        if (!c) continue;
        eng::GameObject& t = c->game_object();
        if (!health_interface_of(t)) continue;
        const eng::Vec3 to = sight::head_of(t) - from;
        // viewAngle is the full cone, so 120 allows less than 60 degrees to either side. The angle
        // is measured in 3D from eye to head, so a height difference uses up part of it.
        if (eng::vector_angle(forward, to) >= viewAngle / 2.0f) continue;
        if (!target_alive(t)) continue;
        const float dist = eng::magnitude(to);
        // The ray stops a margin short of the head, and a head within that margin counts as seen
        // without a ray, which keeps the ray length above zero.
        if (dist > sight::sight_line_margin &&
            eng::physics().raycast(from, to / dist, dist - sight::sight_line_margin, static_cast<unsigned>(obstacleMask)))
            continue;
        visibleTargets.push_back(t.ref());
    }
}

eng::ObjectRef AIFieldOfView::first_visible() const {
    for (const eng::ObjectRef& r : visibleTargets)
        if (r) return r;
    return {};
}

eng::Vec3 AIFieldOfView::DirFromAngle(float angleInDegrees, bool angleIsGlobal) const {
    // A local angle is turned by the soldier's yaw: with yaw 90, local 0 becomes 90 and gives (1,
    // 0, 0), while global 0 gives (0, 0, 1).
    if (!angleIsGlobal) angleInDegrees += transform().euler_angles().y;
    const float a = glm::radians(angleInDegrees);
    return {std::sin(a), 0.0f, std::cos(a)};
}

ViewCastInfo AIFieldOfView::ViewCast(float globalAngle) const {
    const eng::Vec3 dir = DirFromAngle(globalAngle, true);
    if (auto hit = eng::physics().raycast(transform().position(), dir, viewRadius, static_cast<unsigned>(obstacleMask)))
        return {true, hit->point, hit->distance, globalAngle};
    return {false, transform().position() + dir * viewRadius, viewRadius, globalAngle};
}

}  // namespace Korvane

MM_COMPONENT_NAMED(Korvane::AIFieldOfView, "AIFieldOfView")
