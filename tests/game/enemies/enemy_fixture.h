// Test helpers for the enemy soldiers: probes that record what reaches the
// player and the voice, music and bar objects, and the small test range
// (fixtures/range.json): ground, two blockers, a player, wander points, patrol
// paths, firing and attack positions, an alarm manager and four soldiers.
#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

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

// Counts the named messages the soldiers send to the objects around them.
class CallProbe : public eng::Component {
public:
    static void describe(eng::Describe<CallProbe>& d) {
        d.method("change_health", &CallProbe::change_health);
        d.method("change_music", &CallProbe::change_music);
        d.method("play_enemy_hit_sound", &CallProbe::play_enemy_hit_sound);
        d.method("play_mans_left", &CallProbe::play_mans_left);
        d.method("start_random_sounds", &CallProbe::start_random_sounds);
        d.method("play_fire_sound", &CallProbe::play_fire_sound);
        d.method("play_generic_mission_fail", &CallProbe::play_generic_mission_fail);
        d.method("play_heli_fire_sound", &CallProbe::play_heli_fire_sound);
    }
    void change_health(int h) {
        note("change_health");
        last_health = h;
    }
    void change_music() { note("change_music"); }
    void play_enemy_hit_sound() { note("play_enemy_hit_sound"); }
    void play_mans_left() { note("play_mans_left"); }
    void start_random_sounds() { note("start_random_sounds"); }
    void play_fire_sound() { note("play_fire_sound"); }
    void play_generic_mission_fail() { note("play_generic_mission_fail"); }
    void play_heli_fire_sound() { note("play_heli_fire_sound"); }

    int count(std::string_view name) const {
        auto it = calls.find(std::string(name));
        return it == calls.end() ? 0 : it->second;
    }
    std::map<std::string, int> calls;
    int last_health = 0;

private:
    void note(const std::string& name) { ++calls[name]; }
};

// A top-level object with a tag and a CallProbe.
inline CallProbe& tagged_probe(eng::World& w, const char* tag) {
    eng::GameObject& o = w.create_object(tag);
    o.set_tag(eng::Name(tag));
    return o.add_component<CallProbe>();
}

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
MM_COMPONENT_NAMED(test::CallProbe, "CallProbe")
