// Ragdoll: turns a soldier Figure into bodies that fall. On awake it builds one
// dynamic body per bone (a box torso, a sphere head, capsule limbs) where the
// figure's pose has them, joined by cone-twist joints at the neck, shoulders and
// hips and hinges at the elbows and knees, and switches off the colliders the
// figure stood with. The figure is then drawn where the bodies are. The bodies are
// top-level objects (whatever still moves the figure's object does not drag them)
// and go when the ragdoll's object goes. Settled ragdolls sleep like any body.
#pragma once
#include <array>

#include "engine/component.h"
#include "engine/figure.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace eng {

template <class T>
class Describe;
class Figure;

class Ragdoll : public Component {
public:
    static void describe(Describe<Ragdoll>& d);
    void awake() override;
    void on_destroy() override;

    // The bodies exist (awake found a soldier figure).
    bool built() const { return built_; }

    float mass = 70.0f;           // of the whole figure, shared out by bone
    float drag = 0.1f;
    float angular_drag = 0.8f;
    Vec3 initial_velocity{0.0f};  // given to every body as it is built, in the object's frame
    int layer = -1;               // of the bodies; -1: the "Ragdoll" layer, else the figure's

private:
    void build(Figure& f);
    bool built_ = false;
    std::array<ObjectRef, figure_bone_count> bones_{};
};

// Adds a Ragdoll to the object (once) and builds it at once; nullptr (and nothing
// added) without a soldier Figure.
Ragdoll* make_ragdoll(GameObject& object);

}  // namespace eng
