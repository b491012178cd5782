// A kit soldier's eyes: five times a second it lists the living targets (things
// with a health interface, such as the player) inside its view radius and view
// cone that no obstacle hides.
#pragma once
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace eng {
template <class T>
class Describe;
class GameObject;
}  // namespace eng

namespace Korvane {

struct ViewCastInfo {
    bool hit = false;
    eng::Vec3 point{0.0f};
    float dst = 0.0f;
    float angle = 0.0f;
};

class AIFieldOfView : public eng::Component {
public:
    static void describe(eng::Describe<AIFieldOfView>& d);
    void awake() override;
    void start() override;

    eng::Routine FindTargetsWithDelay(float delay);
    void FindVisibleTargets();
    eng::Vec3 DirFromAngle(float angleInDegrees, bool angleIsGlobal) const;
    ViewCastInfo ViewCast(float globalAngle) const;
    eng::ObjectRef first_visible() const;

    // Alive as the target's own health says: the player while its health is not used up.
    static bool target_alive(eng::GameObject& target);

    static constexpr float refresh_seconds = 0.2f;

    float viewRadius = 90.0f;
    float viewAngle = 120.0f;  // degrees, the full cone
    int targetMask = 1 << 9;     // layer bits: "Player"
    int obstacleMask = (1 << 10) | (1 << 12);  // layer bits: "Cover", "Ground"
    float eyeHeight = 1.5f;  // the sight lines start this high above the soldier's feet
    std::vector<eng::ObjectRef> visibleTargets;

private:
    eng::Vec3 eye() const;
};

}  // namespace Korvane
