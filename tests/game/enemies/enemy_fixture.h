// Test helpers for the enemy soldiers: a stand-in for the player's health (the
// soldiers' bullets look for a receiver of "make_damage"), and the small test range
// (fixtures/range.json): ground, two blockers, a player, wander points, patrol
// paths, firing and attack positions, an alarm manager and four soldiers.
// What the soldiers send to the voice and music objects is read from the message log.
#pragma once
#include <filesystem>
#include <string>

#include "engine/describe.h"
#include "engine/nav/nav_walkable.h"
#include "engine/runner.h"
#include "engine/scene_loader.h"
#include "engine/world.h"

namespace test {

// Stands in for the player's health: counts "make_damage" and what it carried.
class PlayerHealthProbe : public eng::Component {
public:
    static void describe(eng::Describe<PlayerHealthProbe>& d) {
        d.method("make_damage", &PlayerHealthProbe::make_damage);
    }
    void make_damage(float amount) {
        damage += amount;
        ++hits;
    }
    float damage = 0.0f;
    int hits = 0;
};

inline std::filesystem::path fixture(const char* name) { return std::filesystem::path(MM_TEST_DIR) / "fixtures" / name; }

// The test range, spawned and with its navmesh built.
inline eng::GameObject* spawn_range(eng::World& w) {
    eng::PrefabRef range = eng::read_prefab_file(w, fixture("range.json"), "test/range");
    if (!range) return nullptr;
    eng::GameObject* root = w.instantiate(range);
    if (root && !eng::build_navmesh_from(*root)) return nullptr;
    return root;
}

// A soldier prefab from the game's assets, spawned at a point.
inline eng::GameObject* spawn_soldier(eng::World& w, const char* prefab, eng::Vec3 at) {
    return w.instantiate(w.load_prefab(prefab), at, eng::quat_identity);
}

}  // namespace test

MM_COMPONENT_NAMED(test::PlayerHealthProbe, "PlayerHealthProbe")
