// The kit's visible, slow bullet: it flies from a soldier's fire point, hurts
// what it hits and what stands in its small blast, pushes bodies away and goes
// back to the kit's pool on impact or when its lifetime is over.
#pragma once
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "game/ai_kit/upool_object.h"

namespace eng {
template <class T>
class Describe;
class AudioSource;
struct Collision;
}  // namespace eng

namespace Korvane {

class PhysicsBullet : public UPoolObject {
public:
    static void describe(eng::Describe<PhysicsBullet>& d);
    void start() override {}
    void update() override;
    void on_collision_enter(const eng::Collision& collision) override;

    // Sends the bullet along `direction` at `speed`; the shooter's own colliders are passed through.
    void launch(eng::Vec3 direction, eng::GameObject* shooter);
    void Create() override;
    virtual void ExplosionForce(float power, float blast_radius);
    virtual void OnHitDamage(eng::GameObject& hit, int amount);
    virtual eng::Routine LifeTime(float time);

    int damage = 2;
    float radius = 0.4f;   // blast radius
    float power = 50.0f;   // blast force
    float lifetime = 3.0f;
    int numberBullet = 1;
    float variance = 0.0f;
    bool destroyOnHit = true;
    float speed = 30.0f;   // metres per second
    eng::Ref<eng::AudioSource> audioSource;

    eng::Vec3 velocity{0.0f};

private:
    void hit(eng::GameObject& what, eng::Vec3 point);
    bool own(const eng::GameObject& o) const;

    eng::ObjectRef shooter_;
    bool spent_ = false;
};

}  // namespace Korvane
