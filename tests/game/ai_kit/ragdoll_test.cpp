// A dead kit soldier falls as a ragdoll: ten jointed bodies that settle on the
// ground and on cover, with every drawn part of the body (head included) on them,
// and that go to sleep once settled and go with the body.
#include <gtest/gtest.h>

#include <vector>

#include "engine/figure.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render_components.h"
#include "game/mission/game_manager.h"
#include "kit_fixture.h"

namespace {

using kit_test::health;

eng::GameObject* find_named(eng::World& w, const std::string& name) {
    eng::GameObject* found = nullptr;
    w.for_each_object([&](eng::GameObject& o) {
        if (o.name() == name) found = &o;
    });
    return found;
}

// Kills a soldier standing at `at` and lets the body fall for `seconds`.
eng::GameObject* kill_and_wait(kit_test::Level& l, eng::Vec3 at, float seconds) {
    GameManager::level_no = 1;
    eng::GameObject* s = l.soldier(at);
    l.r.step();
    health(*s).TakeDamage(1000);
    l.r.step_seconds(seconds);
    return find_named(l.w, "KitRagdoll");
}

}  // namespace

TEST(KitRagdoll, TheBodyFallsAsJointedPartsThatLieOnTheGround) {
    kit_test::Level l;
    eng::GameObject* body = kill_and_wait(l, {2, 0, -3}, 3.0f);
    ASSERT_NE(body, nullptr);
    const eng::Figure* f = body->get_component<eng::Figure>();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->ragdolled());
    int joints = 0;
    for (const eng::ObjectRef& ref : f->ragdoll) {
        const eng::GameObject* bone = ref.get();
        ASSERT_NE(bone, nullptr);
        EXPECT_NE(bone->get_component<eng::Rigidbody>(), nullptr);
        if (const eng::Joint* j = bone->get_component<eng::Joint>()) joints += j->is_holding() ? 1 : 0;
        EXPECT_LT(bone->transform().position().y, 0.45f) << bone->name();  // lying, not standing
        EXPECT_GT(bone->transform().position().y, 0.0f) << bone->name();   // on the ground, not in it
        EXPECT_LT(eng::distance(bone->transform().position() * eng::Vec3(1, 0, 1), eng::Vec3(2, 0, -3)), 1.8f);
    }
    EXPECT_EQ(joints, eng::figure_bone_count - 1);
}

TEST(KitRagdoll, NoPartOfTheDeadFigureStaysUpInTheAir) {
    // A head shot: the head goes down with the rest (no part drawn where the soldier stood).
    kit_test::Level l;
    eng::GameObject* body = kill_and_wait(l, {0, 0, -3}, 3.0f);
    ASSERT_NE(body, nullptr);
    std::vector<eng::MeshRenderer*> drawn;
    body->get_components_in_children(drawn);
    for (const eng::MeshRenderer* m : drawn) EXPECT_LT(m->transform().position().y, 0.6f) << m->game_object().name();
    const eng::Figure& f = *body->get_component<eng::Figure>();
    const eng::GameObject* head = f.ragdoll[static_cast<int>(eng::FigureBone::head)].get();
    const eng::GameObject* torso = f.ragdoll[static_cast<int>(eng::FigureBone::torso)].get();
    ASSERT_TRUE(head && torso);
    EXPECT_LT(head->transform().position().y, 0.45f);
    EXPECT_LT(eng::distance(head->transform().position(), torso->transform().position()), 0.65f);
}

TEST(KitRagdoll, ABodyKilledOnCoverRestsOnTopOfIt) {
    kit_test::Level l;
    eng::GameObject& cover = l.at("Cover", {0, 0.5f, -3});
    cover.set_layer(eng::layer_from_name("Cover"));
    cover.add_component<eng::BoxCollider>().size = {5, 1, 5};
    // As a soldier on the roof of a bunker leaves it (the navmesh here is the ground only).
    eng::GameObject* body = l.w.instantiate(l.w.load_prefab("ai/kit_ragdoll"), {0, 1, -3}, eng::quat_identity);
    ASSERT_NE(body, nullptr);
    l.r.step_seconds(4.0);
    const eng::Figure& f = *body->get_component<eng::Figure>();
    for (const eng::ObjectRef& bone : f.ragdoll) {
        const float y = bone->transform().position().y;
        EXPECT_GT(y, 1.0f) << bone->name() << " sank into the cover";
        EXPECT_LT(y, 1.45f) << bone->name() << " is not lying on it";
    }
}

TEST(KitRagdoll, ASettledBodySleepsAndItsPartsGoWithIt) {
    kit_test::Level l;
    eng::GameObject* body = kill_and_wait(l, {0, 0, -3}, 8.0f);
    ASSERT_NE(body, nullptr);
    const eng::Figure& f = *body->get_component<eng::Figure>();
    for (const eng::ObjectRef& bone : f.ragdoll) {
        ASSERT_TRUE(bone.alive());
        EXPECT_TRUE(bone->get_component<eng::Rigidbody>()->is_sleeping()) << bone->name();
    }
    const auto bones = f.ragdoll;
    eng::destroy(*body);
    l.r.step();
    for (const eng::ObjectRef& bone : bones) EXPECT_FALSE(bone.alive());
    EXPECT_EQ(eng::physics(l.w).joint_count(), 0);
}

// A living soldier's body is drawn by its figure alone, which turns the head by the look-at:
// a mesh on a hit part (the head sphere the kit soldiers once carried) would stay put beside it.
TEST(KitSoldier, OnlyTheFigureDrawsTheBody) {
    for (const char* prefab : {"enemies/kit_soldier_rifle", "enemies/kit_soldier_smg", "enemies/kit_soldier_heavy"}) {
        SCOPED_TRACE(prefab);
        kit_test::Level l;
        eng::GameObject* s = l.soldier({0, 0, 0}, prefab);
        ASSERT_NE(s, nullptr);
        ASSERT_NE(s->get_component<eng::Figure>(), nullptr);
        std::vector<eng::MeshRenderer*> meshes;
        s->get_components_in_children(meshes);
        for (const eng::MeshRenderer* m : meshes) ADD_FAILURE() << "a mesh on " << m->game_object().name();
    }
}
