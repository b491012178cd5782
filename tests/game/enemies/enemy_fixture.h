// Test helpers for the enemy soldiers: a stand-in for the player's health (the
// soldiers' bullets look for a receiver of "make_damage"), and the small test range
// (fixtures/range.json): ground, two blockers, a player, wander points, patrol
// paths, firing and attack positions, an alarm manager and four soldiers.
// What the soldiers send to the voice and music objects is read from the message log.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/describe.h"
#include "engine/nav/nav_walkable.h"
#include "engine/runner.h"
#include "engine/scene_loader.h"
#include "engine/world.h"
#include "game/enemies/enemy_lookout.h"

namespace test {

// Stands in for the player's health: counts the hits ("make_damage" from turret
// bullets, "TakeDamage" from soldiers' rifle bullets) and what they carried.
class PlayerHealthProbe : public eng::Component {
public:
    static void describe(eng::Describe<PlayerHealthProbe>& d) {
        d.method<&PlayerHealthProbe::make_damage>("make_damage");
        d.method<&PlayerHealthProbe::TakeDamage>("TakeDamage");
    }
    void make_damage(float amount) {
        damage += amount;
        ++hits;
    }
    void TakeDamage(int amount) {
        make_damage(static_cast<float>(amount));
        ++rifle_hits;
    }
    int rifle_hits = 0;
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

// Closes every soldier's eyes (their enemy_lookout), for the cases that watch how
// soldiers patrol, fight or pass on an alert while the player stands in plain view.
inline void blindfold(eng::World& w) {
    std::vector<enemy_lookout*> eyes;
    w.find_objects_of_type(eyes, true);
    for (enemy_lookout* e : eyes) e->set_enabled(false);
}

}  // namespace test

MM_COMPONENT_NAMED(test::PlayerHealthProbe, "PlayerHealthProbe")
