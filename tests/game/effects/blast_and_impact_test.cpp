// Effects by what happened: the kind of puff a bullet raises by what it struck, an
// explosion's flash and fire coming before its smoke and all of it clearing away, and a
// wreck that burns a while and then only smoulders out. The real effect prefabs.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/describe.h"
#include "engine/particles.h"
#include "engine/render_components.h"
#include "engine/runner.h"
#include "engine/world.h"
#include "game/effects/impact_effects.h"

namespace {

struct Blasts : ::testing::Test {
    eng::Runner r;
    eng::World& w = r.world();

    // Spawned at the origin without rotation, so a particle's y can be read directly as its height
    // above the effect.
    eng::GameObject* spawn(const char* prefab) {
        return w.instantiate(w.load_prefab(prefab), eng::Vec3(0.0f), eng::quat_identity);
    }
    // The live particles of the systems on objects with this name.
    int particles_of(const char* name) const {
        // Sums over the whole world by object name, so effects left from an earlier spawn would be
        // counted too. Systems on inactive objects add nothing.
        int n = 0;
        w.for_each_object([&](const eng::GameObject& o) {
            if (o.name() != name || !o.active_in_hierarchy()) return;
            if (const eng::ParticleSystem* ps = o.get_component<eng::ParticleSystem>())
                n += static_cast<int>(ps->particles().size());
        });
        return n;
    }
    float highest_particle(const char* name) const {
        // With no particle found the result stays at -1e9, so a check that smoke has risen above
        // some height also fails when there is no smoke.
        float top = -1e9f;
        w.for_each_object([&](const eng::GameObject& o) {
            if (o.name() != name) return;
            if (const eng::ParticleSystem* ps = o.get_component<eng::ParticleSystem>())
                for (const eng::Particle& p : ps->particles()) top = std::max(top, p.position.y);
        });
        return top;
    }
};

}  // namespace

// The owner's tag decides between flesh and metal, and the part's own tag and material settle the
// rest. The sandbag and stone walls share the tag "wood", so the material alone separates dust
// from sparks there.
TEST_F(Blasts, TheImpactKindFollowsTheSoldierTheVehicleOrTheMaterial) {
    struct Case {
        const char* what;
        const char* parent_tag;  // the object the struck part belongs to; null: it stands alone
        const char* tag;
        const char* material;
        impact_kind kind;
    };
    const Case cases[] = {
        {"bare ground", nullptr, "Untagged", nullptr, impact_kind::dust},
        {"a sandbag wall", nullptr, "wood", "material:cover/sandbag", impact_kind::dust},
        {"a stone wall", nullptr, "wood", "material:cover/stone", impact_kind::sparks},
        {"a barrel", nullptr, "explosion_barrel", nullptr, impact_kind::sparks},
        {"a vehicle's door", "Enemy", "Untagged", nullptr, impact_kind::sparks},
        {"a soldier's head", "enemy_soldier", "head", nullptr, impact_kind::blood},
        {"a kit soldier's arm", "AI", "Untagged", nullptr, impact_kind::blood},
        {"a fallen soldier", "dead_soldier", "Untagged", nullptr, impact_kind::blood},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::GameObject* parent = nullptr;
        if (c.parent_tag) {
            parent = &w.create_object("Owner");
            parent->set_tag(eng::Name(c.parent_tag));
        }
        // A null parent puts the part at the top level, which is how the cases without an owner
        // are built.
        eng::GameObject& part = w.create_object("Part", parent);
        part.set_tag(eng::Name(c.tag));
        if (c.material) {
            // Parse writes the id straight into the new renderer's material. The assertion stops
            // the test on a bad id, since the case would otherwise run without the material it is
            // about.
            ASSERT_TRUE(eng::AssetId::parse(c.material, part.add_component<eng::MeshRenderer>().material));
        }
        EXPECT_EQ(impact_kind_of(part), c.kind);
    }
}

// Checks fall after one frame and then at roughly 0.5, 1.5 and 3.5 seconds. They follow the order
// of the effect: flash and fire at once, smoke after them, then nothing.
TEST_F(Blasts, AnExplosionFlashesAndBurnsFirstThenSmokesRisingAndClearsAway) {
    for (const char* prefab : {"props/barrel_blast", "player/explosion"}) {
        SCOPED_TRACE(prefab);
        // Held as an ObjectRef because the blast destroys itself during the test, and a plain
        // pointer could not be asked afterwards whether it is alive. It must be gone before the
        // second prefab spawns, or its smoke would spoil that prefab's zero count.
        eng::ObjectRef blast = spawn(prefab)->ref();
        r.step(1);
        EXPECT_GT(particles_of("Flash"), 0);
        EXPECT_GT(particles_of("Fire"), 10);
        EXPECT_EQ(particles_of("Smoke"), 0) << "the smoke waits for the fire";
        r.step_seconds(0.5);
        EXPECT_EQ(particles_of("Flash"), 0) << "the flash and its light are over";
        EXPECT_GT(particles_of("Smoke"), 5);
        r.step_seconds(1.0);
        EXPECT_EQ(particles_of("Fire"), 0) << "the fire has burnt out";
        // Height is measured 1.5 seconds in, when the fire is out but smoke is still in the air.
        EXPECT_GT(highest_particle("Smoke"), 2.0f) << "the smoke rises";
        r.step_seconds(2.0);
        EXPECT_FALSE(blast.alive());
    }
}

// Unlike a blast, the wreck stays in the world when its fire ends; what runs out is its particles.
TEST_F(Blasts, AWreckBurnsAWhileAndThenGoesOut) {
    eng::ObjectRef wreck = spawn("props/barrel_wreck")->ref();
    r.step_seconds(1.0);
    EXPECT_GT(particles_of("Flames"), 0);
    EXPECT_GT(particles_of("Smoke"), 0);
    EXPECT_GT(highest_particle("Smoke"), 1.5f);
    r.step_seconds(30.0);
    EXPECT_TRUE(wreck.alive());
    // Neither count can be negative, so a sum of zero means flames and smoke are both gone.
    EXPECT_EQ(particles_of("Flames") + particles_of("Smoke"), 0);
}
