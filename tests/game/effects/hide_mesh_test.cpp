// The player's mesh hider: the body meshes go on the first frame, the gun in
// hand as soon as it exists, and both come back on the named messages.
#include <gtest/gtest.h>

#include "game/effects/hide_mesh.h"
#include "game/effects/effects_fixture.h"

namespace {

struct PlayerBody : fxtest::EffectsScene {
    eng::GameObject& player = w.create_object("Player");
    eng::GameObject& body = w.create_object("Body", &player);
    eng::GameObject& arms = w.create_object("Arms", &player);
    HideMesh& hider = add_hider();

    eng::GameObject& spawn_gun() {
        eng::GameObject& gun = w.create_object("Rifle", &player);
        gun.set_tag(eng::Name("gun_in_hand"));
        return gun;
    }
    void send(const char* message) { player.send_message(eng::Name(message)); }

private:
    HideMesh& add_hider() {
        HideMesh& h = player.add_component<HideMesh>();
        h.mesh = {&body, eng::ObjectRef{}, &arms};  // a dangling entry is skipped
        return h;
    }
};

TEST(HideMesh, HidesTheBodyAtOnceAndTheGunWhenItAppears) {
    PlayerBody p;
    p.r.step(1);
    EXPECT_FALSE(p.body.active_self());
    EXPECT_FALSE(p.arms.active_self());
    EXPECT_TRUE(p.hider.can_run);
    p.r.step(3);
    eng::GameObject& gun = p.spawn_gun();
    p.r.step(1);
    EXPECT_FALSE(gun.active_self());
    EXPECT_EQ(p.hider.gun.get(), &gun);

    p.send("ShowGun");
    EXPECT_TRUE(gun.active_self());
    EXPECT_FALSE(p.body.active_self());
    p.send("hide_meshs");
    EXPECT_FALSE(gun.active_self());
    p.send("show_mesh");
    EXPECT_TRUE(gun.active_self());
    EXPECT_TRUE(p.body.active_self());
    EXPECT_TRUE(p.arms.active_self());
}

// A gun asked for before it existed stays in hand once it turns up.
TEST(HideMesh, AGunShownBeforeItAppearedIsNotHiddenLater) {
    for (const char* message : {"ShowGun", "show_mesh"}) {
        SCOPED_TRACE(message);
        PlayerBody p;
        p.r.step(1);
        p.send(message);
        eng::GameObject& gun = p.spawn_gun();
        p.r.step(3);
        EXPECT_TRUE(gun.active_self());
    }
}

TEST(HideMesh, ADestroyedGunIsForgottenQuietly) {
    PlayerBody p;
    eng::GameObject& gun = p.spawn_gun();
    p.r.step(1);
    eng::destroy(gun);
    p.r.step(1);
    p.send("show_mesh");
    p.send("hide_meshs");
    EXPECT_EQ(p.hider.gun.get(), nullptr);
    EXPECT_FALSE(p.body.active_self());
}

}  // namespace
