// A soldier's eyes, shared by both soldier families: whether a point stands inside
// a view cone and range with no cover between, and how long a soldier must keep
// the player in sight before he is sure of him (longer the farther away he stands).
#pragma once
#include "engine/math.h"

namespace eng {
class GameObject;
class Transform;
}

namespace sight {

struct View {
    float radius = 90.0f;             // how far the soldier sees
    float angle = 120.0f;             // degrees, the full cone about his forward direction
    float eye_height = 1.5f;          // the sight line starts this high above his feet
    unsigned obstacle_mask = 1u << 10;  // layer bits that hide what stands behind ("Cover")
};

// What a soldier looks and aims at on the player: his head (the camera he looks
// through, when it rides on him), so a player peering over cover can be seen and
// hit, and one who ducks below it cannot.
eng::Vec3 head_of(const eng::GameObject& player);

// The soldier's eye point.
eng::Vec3 eye_of(const eng::Transform& soldier, const View& view);

// The sight line stops this short of the target, so the ground or the wall he
// stands against does not hide the very point he is seen at.
inline constexpr float sight_line_margin = 0.25f;

// True when target lies within the radius, strictly inside the cone and with no
// obstacle on the line from the eye to it.
bool sees(const eng::Transform& soldier, const View& view, eng::Vec3 target);

// Seconds of steady sight needed at distance d: full_seconds at the edge of the
// view, less nearer, none inside instant_distance.
float notice_seconds(float d, float radius, float full_seconds, float instant_distance);

// Counts the time the target has been in sight; a frame without sight starts again.
struct NoticeMeter {
    float seen_for = 0.0f;
    // True once the target has been seen for needed_seconds without a break.
    bool watch(bool seen, float needed_seconds, float dt);
};

}  // namespace sight
