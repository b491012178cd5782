// Test set-up for the assault weapons: a runner with the weapon kit prefab
// (two slots, the fire relay, a hint text, battle sounds), or a bare weapon.
#pragma once
#include "engine/anim/animator.h"
#include "engine/describe.h"
#include "engine/input/input.h"
#include "engine/runner.h"
#include "engine/world.h"
#include "game/assault/gun_activation.h"
#include "game/assault/gun_controller.h"

namespace test {

struct AssaultRig {
    eng::Runner r;
    eng::World& w = r.world();
    eng::Input& in = eng::input(w);

    // With a player, as in a mission: the fire relay looks for it.
    eng::GameObject& kit() {
        if (!w.find_with_tag("Player")) w.create_object("Player").set_tag("Player");
        eng::GameObject* k = w.instantiate(w.load_prefab("prefab:assault/assault_kit"));
        EXPECT_NE(k, nullptr);
        return *k;
    }
    eng::GameObject& object(const char* path) {
        eng::GameObject* k = w.find("AssaultKit");
        eng::GameObject* found = k ? k->transform().find(path) : nullptr;
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    Gun_Controller& gun(const char* path) { return *object(path).get_component<Gun_Controller>(); }

    // A weapon with no animator or effects that is out from its first frame.
    Gun_Controller& bare_gun(int magazine, int reserve) {
        eng::GameObject& o = w.create_object("BareGun");
        Gun_Controller& g = o.add_component<Gun_Controller>();
        g.AmmoQuantity = magazine;
        g.AmmoReserve = reserve;
        g.wait_for_slot = false;
        r.step(1);
        return g;
    }
    void key(eng::Key k) {
        in.press_key(k);
        r.step(1);
        in.release_key(k);
        r.step(1);
    }
};

}  // namespace test
