/*
 * Decides whether a soldier can see a point and how long he must keep it in sight. sees goes from
 * the cheap range and angle tests to the ray cast, which runs only for points that pass both.
 * notice_seconds gives the threshold that NoticeMeter::watch compares with its running time, the
 * only state kept here.
 */
#include "game/enemies/soldier_sight.h"

#include <algorithm>

#include "engine/physics/physics_world.h"
#include "engine/camera.h"
#include "engine/object.h"

namespace sight {

eng::Vec3 head_of(const eng::GameObject& player) {
    constexpr float head_reach = 1.5f;  // a camera farther from the body is not his head
    const eng::Vec3 body = player.transform().position();
    const eng::Camera* camera = player.get_component_in_children<eng::Camera>();
    if (!camera) return body;
    const eng::Vec3 head = camera->transform().position();
    return eng::distance(head, body) <= head_reach ? head : body;
}

eng::Vec3 eye_of(const eng::Transform& soldier, const View& view) {
    return soldier.position() + eng::Vec3(0.0f, view.eye_height, 0.0f);
}

bool sees(const eng::Transform& soldier, const View& view, eng::Vec3 target) {
    const eng::Vec3 from = eye_of(soldier, view);
    const eng::Vec3 to = target - from;
    const float dist = eng::magnitude(to);
    if (dist > view.radius) return false;
    // Returning here keeps the division by dist and the shortened ray length below above zero.
    if (dist <= sight_line_margin) return true;
    // The full cone is halved: 120 degrees allows less than 60 to either side.
    if (eng::vector_angle(soldier.forward(), to) >= view.angle / 2.0f) return false;
    return !eng::physics().raycast(from, to / dist, dist - sight_line_margin, view.obstacle_mask);
}

float notice_seconds(float d, float radius, float full_seconds, float instant_distance) {
    if (d <= instant_distance || radius <= 0.0f) return 0.0f;
    // At distance 45 with radius 90, a full time of 2 seconds becomes 1.
    return full_seconds * std::clamp(d / radius, 0.0f, 1.0f);
}

bool NoticeMeter::watch(bool seen, float needed_seconds, float dt) {
    if (!seen) {
        seen_for = 0.0f;
        return false;
    }
    seen_for += std::max(0.0f, dt);
    return seen_for >= needed_seconds;
}

}  // namespace sight
