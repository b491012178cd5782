// What a player's shot shows: the muzzle flash and the bullet's tracer for the frames of the
// shot and nothing after, and where the bullet strikes a puff by what it struck (dust, sparks
// or blood), itself gone a moment later. The real rig and the real effect prefabs.
#include <gtest/gtest.h>

#include <vector>

#include "engine/particles.h"
#include "engine/render_components.h"
#include "game/weapons/player_bullet_mover.h"
#include "weapons_rig.h"

namespace {

using test::WeaponRange;

int live_particles(eng::World& w) {
    std::vector<eng::ParticleSystem*> systems;
    w.find_objects_of_type(systems);
    int n = 0;
    for (const eng::ParticleSystem* ps : systems) n += static_cast<int>(ps->particles().size());
    return n;
}

int count_of_bullets(eng::World& w) {
    std::vector<player_bullet_mover*> all;
    w.find_objects_of_type(all);
    return static_cast<int>(all.size());
}

const eng::ParticleSystem* flash_of(const Gun& gun) {
    const eng::GameObject* muzzle = gun.muzzle.get();
    return muzzle && muzzle->active_in_hierarchy() ? muzzle->get_component<eng::ParticleSystem>() : nullptr;
}

}  // namespace

TEST(ShotEffects, AShotFlashesAndTrailsATracerForItsFramesAndLeavesNothingBehind) {
    WeaponRange range;
    range.build({.weapon = 2});  // the semi-automatic rifle shows its flash
    range.target("Untagged", 120.0f, "Wall");
    ASSERT_EQ(flash_of(range.gun()), nullptr) << "no flash before the shot";
    ASSERT_TRUE(range.shoot_when_ready());
    range.r.step(1);
    const eng::ParticleSystem* flash = flash_of(range.gun());
    ASSERT_NE(flash, nullptr);
    EXPECT_GT(flash->particles().size(), 0u) << "the flash bursts at the shot";
    std::vector<player_bullet_mover*> bullets;
    range.w.find_objects_of_type(bullets);
    ASSERT_EQ(bullets.size(), 1u);
    const eng::LineRenderer* tracer = bullets[0]->get_component<eng::LineRenderer>();
    ASSERT_NE(tracer, nullptr) << "the bullet trails its tracer";
    EXPECT_GE(tracer->positions.size(), 2u);
    const eng::ObjectRef bullet = bullets[0]->game_object().ref();

    range.r.step_seconds(2.0);
    EXPECT_EQ(flash_of(range.gun()), nullptr) << "the flash is over";
    EXPECT_FALSE(bullet.alive()) << "the tracer went with its bullet";
    EXPECT_EQ(count_of_bullets(range.w), 0);
    EXPECT_EQ(live_particles(range.w), 0) << "and the impact's puff has settled";
}

TEST(ShotEffects, ABulletThrowsUpWhatItStruckWhereItStruck) {
    struct Case {
        const char* what;
        const char* tag;
        const char* material;  // drawn with this material; null: a bare collider
        const char* puff;      // the effect spawned where the bullet struck
    };
    const Case cases[] = {
        {"the ground", "Untagged", nullptr, "ImpactDust"},
        {"sandbags", "wood", "material:cover/sandbag", "ImpactDust"},
        {"a metal plate", "wood", "material:cover/metal", "ImpactSparks"},
        {"a fuel barrel", "explosion_barrel", nullptr, "ImpactSparks"},
        {"a soldier", "enemy_soldier", nullptr, "ImpactBlood"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WeaponRange range;
        range.build({.weapon = 2});
        eng::GameObject& target = range.target(c.tag, 80.0f);
        WeaponRange::move(range.target("enemy_soldier", 80.0f, "Another"), {60.0f, 2.3f, 80.0f});  // not the last enemy
        if (c.material) {
            eng::MeshRenderer& mesh = target.add_component<eng::MeshRenderer>();
            ASSERT_TRUE(eng::AssetId::parse(c.material, mesh.material));
        }
        ASSERT_TRUE(range.shoot_when_ready());
        range.r.step_seconds(0.4);  // 80 m at 400 m/s, and a little
        int puffs = 0;
        for (const char* name : {"ImpactDust", "ImpactSparks", "ImpactBlood"}) puffs += range.count_named(name);
        EXPECT_EQ(puffs, 1) << "one puff for one shot";
        EXPECT_EQ(range.count_named(c.puff), 1);
        range.w.for_each_object([&](const eng::GameObject& o) {
            if (o.name() != c.puff) return;
            EXPECT_NEAR(o.transform().position().z, 80.0f, 1.0f) << "at the point struck";
            EXPECT_GT(o.get_component<eng::ParticleSystem>()->particles().size(), 0u);
        });
        range.r.step_seconds(1.5);
        EXPECT_EQ(range.count_named(c.puff), 0) << "the puff clears itself away";
    }
}
