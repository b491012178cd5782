// A kit soldier's weapon, held inside its AIBehaviour: instant rays toward a
// target on a countdown, with the ammunition's damage delivered through the
// health interface of what was hit (never to another kit soldier), a push for
// rigid bodies, and the muzzle effects.
#pragma once
#include <array>
#include <string>

#include "engine/asset.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace eng {
template <class S>
class DescribeStruct;
class AudioSource;
class ParticleSystem;
class GameObject;
struct RaycastHit;
}  // namespace eng
class IHealthCallbacks;

namespace Korvane {

// The ammunition's numbers.
struct RayBullet {
    static void describe(eng::DescribeStruct<RayBullet>& d);
    std::string model;
    std::string caliber;
    std::string type;
    int damage = 1;
    float variance = 0.0f;  // degrees
    int numberbullet = 1;   // rays per shot
};

// The layer kit soldiers' bodies are on; their rays pass through it.
inline constexpr int kit_body_layer = 26;
// What a kit soldier's ray sees: every layer but its own bodies' and "Ignore Raycast".
inline constexpr unsigned kit_ray_mask = ~((1u << kit_body_layer) | (1u << 2));

// The health interface on an object (or null).
IHealthCallbacks* health_interface_of(eng::GameObject& o);

struct AIAttack {
    struct Attack {
        static void describe(eng::DescribeStruct<Attack>& d);
        RayBullet rayBullet;
        float delay = 0.5f;           // countdown to the next shot
        float delay_physical = 1.0f;  // seconds between physical bullets
        float attackImpulse = 2.0f;
        float attackRange = 100.0f;
        eng::AssetId attackSound;
        eng::AssetId emptySound;
    };

    static void describe(eng::DescribeStruct<AIAttack>& d);

    // Keeps the audio source and the soldier (whose own colliders the rays skip); the initial delays
    // become the reload values.
    void Initialize(eng::AudioSource* source, eng::GameObject* soldier = nullptr);
    void play_bullet_sound();
    // One shot when the fire countdown runs out; true when it fired.
    bool Shoot(eng::Vec3 target);
    bool Impact(eng::Vec3 target);
    // timer -= frame time; at 0 or below it is reloaded and the answer is true.
    static bool Delay(float& timer, float reload);
    void SendDamage(const eng::RaycastHit& hit, int damage);
    void AttackParticleEffect();
    bool Delay_physical();

    eng::ObjectRef attackPoint;
    Attack shoot;
    Attack melee;
    eng::Ref<eng::ParticleSystem> muzzleFlash;
    eng::Ref<eng::ParticleSystem> cartridgeEjection;
    eng::Ref<eng::AudioSource> audioSource;
    std::array<float, 2> s_Delay{0.5f, 0.5f};
    float temp_val = 0.0f;
    eng::ObjectRef owner;  // the soldier carrying the weapon

private:
    // The first hit along the ray that is not part of the owner.
    bool cast(eng::Vec3 origin, eng::Vec3 target, float range, unsigned mask, eng::RaycastHit& out) const;
    void fire_ray(eng::Vec3 origin, eng::Vec3 target);
};

}  // namespace Korvane
