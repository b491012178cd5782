// A small level for the kit soldiers: a walkable floor with its navmesh, a
// player stand-in whose health counts the hits it takes, wander and attack
// places, and the objects a soldier reports to ("env" and the voice), whose
// messages are read from the level's message log.
#pragma once
#include <string>
#include <vector>

#include "engine/describe.h"
#include "engine/layers.h"
#include "engine/message_log.h"
#include "engine/nav/nav_walkable.h"
#include "engine/physics/collider.h"
#include "engine/runner.h"
#include "engine/world.h"
#include "game/ai_kit/ai_behaviour.h"
#include "game/ai_kit/ai_health.h"
#include "game/enemies/kit_position_distributors.h"
#include "game/common/health_callbacks.h"
#include "game/player/player_damage_controller.h"
#include "support/sent.h"

namespace kit_test {

// The player's side of the health interface, counting what reaches it.
class PlayerHealth : public eng::Component, public IHealthCallbacks {
public:
    int Health() const override { return health; }
    void set_Health(int v) override { health = v; }
    int MaxHealth() const override { return 250; }
    void set_MaxHealth(int) override {}
    bool IsAlive() const override { return health > 0; }
    // Health is not clamped, so it runs below zero, and hits goes up on each call, even once
    // IsAlive is false. Three hits of 100 leave health at -50 and hits at 3.
    void TakeDamage(int amount) override {
        health -= amount;
        ++hits;
    }
    int health = 250;
    int hits = 0;
};

// The members are initialised in the order they are declared: the runner first, then its world,
// then the message log and the root, which are both built from that world. Moving one of them
// above what it is built from would read a reference that is not bound yet.
struct Level {
    eng::Runner r;
    eng::World& w = r.world();
    eng::MessageLog messages{w};
    eng::GameObject& root = w.create_object("Level");
    eng::GameObject* player = nullptr;
    wandering_pos_distributor* wander = nullptr;
    attacking_pos_distributor* attack = nullptr;
    test::Sent env;
    test::Sent voice;

    eng::GameObject& at(const std::string& name, eng::Vec3 p, eng::GameObject* parent = nullptr) {
        // Without a parent the object goes under root, the tree the navmesh is built from. That
        // build runs once, as the last step of the constructor, so a wall or cover placed by a
        // test afterwards comes too late for it.
        eng::GameObject& o = w.create_object(name, parent ? parent : &root);
        o.transform().set_position(p);
        return o;
    }

    // Player at `player_at` (feet); wander and attack places along the far edge.
    // real_player: the game's own player health instead of the counting stand-in.
    explicit Level(eng::Vec3 player_at = {0, 0, 20}, bool real_player = false) {
        // A box one unit high centred at y = -0.5 has its top at y = 0, the height used for feet
        // throughout the tests. The scale of 80 reaches from -40 to 40 in x and z, so a player at
        // z = 38 still stands on it.
        eng::GameObject& ground = at("Ground", {0, -0.5f, 0});
        ground.transform().set_local_scale({80, 1, 80});
        ground.set_layer(eng::layer_from_name("Ground"));
        ground.add_component<eng::BoxCollider>();
        ground.add_component<eng::NavWalkable>();

        player = &w.create_object("Player");
        player->transform().set_position(player_at);
        player->set_tag(eng::Name("Player"));
        player->set_layer(eng::layer_from_name("Player"));
        auto& body = player->add_component<eng::CapsuleCollider>();
        // The centre is half the height, so the capsule runs from the feet at y = 0 up to 1.8, and
        // player_at can be given as a point on the floor.
        body.center = {0, 0.9f, 0};
        body.radius = 0.35f;
        body.height = 1.8f;
        if (real_player) player->add_component<player_damage_controller>();
        else player->add_component<PlayerHealth>();

        eng::GameObject& places = at("Places", {0, 0, 0});
        wander = &places.add_component<wandering_pos_distributor>();
        attack = &places.add_component<attacking_pos_distributor>();
        for (int i = 0; i < 4; ++i) {
            // The four wander places get x = -9, -3, 3 and 9 at z = -15; the attack places get x =
            // -6, -2, 2 and 6 at z = 0. Tests refer to them by index, so the order of pushing
            // matters.
            wander->positions_to_wandering.push_back(at("W" + std::to_string(i), {-9.0f + 6 * i, 0, -15}, &places).ref());
            attack->positions_to_attacking.push_back(at("A" + std::to_string(i), {-6.0f + 4 * i, 0, 0}, &places).ref());
        }
        // Both distributors were added while their lists were still empty, so their awake step is
        // run again now that the places are in.
        wander->MakeAwakeRunAgain();
        attack->MakeAwakeRunAgain();

        eng::GameObject& e = w.create_object("Env");
        e.set_tag(eng::Name("env"));
        env = test::sent_to(messages, e);
        eng::GameObject& v = w.create_object("Voice");
        v.set_tag(eng::Name("interactive_sound"));
        voice = test::sent_to(messages, v);
        eng::build_navmesh_from(root);
    }

    // Valid only on a level built with real_player false; with the game's own player health there
    // is no PlayerHealth to find and the pointer would be null.
    PlayerHealth& player_health() { return *player->get_component<PlayerHealth>(); }

    // Returns null when the prefab gives no object, and an object without an AIBehaviour comes
    // back with no places set. Facing is in degrees about y: 0 looks along +z and 180 along -z.
    eng::GameObject* soldier(eng::Vec3 p, const char* prefab = "enemies/kit_soldier_rifle", float facing = 0.0f) {
        eng::GameObject* s = w.instantiate(w.load_prefab(prefab), p, eng::euler({0, facing, 0}));
        if (auto* b = s ? s->get_component<Korvane::AIBehaviour>() : nullptr) {
            b->wandering_pos_distributor_ref = eng::Ref<wandering_pos_distributor>(wander);
            b->attackin_pos_distributor = eng::Ref<attacking_pos_distributor>(attack);
        }
        return s;
    }
    int count_named(const std::string& name) {
        int n = 0;
        w.for_each_object([&](eng::GameObject& o) { n += o.name() == name ? 1 : 0; });
        return n;
    }
};

// Neither helper checks for null, so the object passed in must carry the component.
inline Korvane::AIHealth& health(eng::GameObject& s) { return *s.get_component<Korvane::AIHealth>(); }
inline Korvane::AIBehaviour& brain(eng::GameObject& s) { return *s.get_component<Korvane::AIBehaviour>(); }

}  // namespace kit_test

MM_COMPONENT_NAMED(kit_test::PlayerHealth, "KitTestPlayerHealth")
