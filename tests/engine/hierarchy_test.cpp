// Hierarchy, transforms and finding objects.
#include <gtest/gtest.h>

#include "engine/runner.h"
#include "support/recorder.h"

namespace {
// Each test gets its own Runner and world. w refers into runner, so runner has to stay declared
// first: members are initialised in declaration order.
struct Hierarchy : ::testing::Test {
    eng::Runner runner;
    eng::World& w = runner.world();
};

// Compares each component within 1e-4, because rotation and scale leave rounding errors that exact
// equality would trip over.
void expect_near(eng::Vec3 a, eng::Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

TEST_F(Hierarchy, ChildPoseFollowsTheParent) {
    eng::GameObject& p = w.create_object("p");
    p.transform().set_position({10, 0, 0});
    p.transform().set_euler_angles({0, 90, 0});
    p.transform().set_local_scale({2, 2, 2});
    eng::GameObject& c = w.create_object("c", &p);
    // Scale applies first, then rotation, then the parent's position: (0,0,1) becomes (0,0,2), the
    // 90 degree yaw turns it to (2,0,0), and adding (10,0,0) gives (12,0,0).
    c.transform().set_local_position({0, 0, 1});
    expect_near(c.transform().position(), {12, 0, 0});  // parent's forward is +X, scaled by 2
    expect_near(c.transform().forward(), {1, 0, 0});
    expect_near(p.transform().inverse_transform_point({12, 0, 0}), {0, 0, 1});
}

TEST_F(Hierarchy, ReparentingKeepsTheWorldPoseUnlessAskedNot) {
    eng::GameObject& p = w.create_object("p");
    p.transform().set_position({5, 1, 0});
    p.transform().set_euler_angles({0, 45, 0});
    eng::GameObject& c = w.create_object("c");
    c.transform().set_position({1, 2, 3});
    c.transform().set_parent(&p);
    expect_near(c.transform().position(), {1, 2, 3});
    c.transform().set_parent(nullptr);  // detach keeps the world pose
    expect_near(c.transform().position(), {1, 2, 3});
    EXPECT_EQ(c.transform().parent(), nullptr);
    // With no parent the local position equals the world one, (1,2,3). Passing false keeps these
    // local numbers, so it is the world pose that shifts this time.
    eng::Vec3 local = c.transform().local_position();
    c.transform().set_parent(&p, false);
    expect_near(c.transform().local_position(), local);
}

TEST_F(Hierarchy, ChildrenKeepTheirOrderAndPathsFindThem) {
    eng::GameObject& root = w.create_object("Player");
    eng::GameObject& rifle = w.create_object("Rifle", &root);
    w.create_object("Scope", &root);
    eng::GameObject& missile = w.create_object("MissileOuter", &rifle);
    // An ASSERT, because the next lines dereference child(0) and child(1).
    ASSERT_EQ(root.transform().child_count(), 2);
    EXPECT_EQ(root.transform().child(0)->name(), "Rifle");
    EXPECT_EQ(root.transform().child(1)->name(), "Scope");
    EXPECT_EQ(root.transform().child(2), nullptr);
    // A transform's path starts below the object itself, while the world's path starts with the
    // top object's own name.
    EXPECT_EQ(root.transform().find("Rifle/MissileOuter"), &missile);
    EXPECT_EQ(w.find("Player/Rifle/MissileOuter"), &missile);
    EXPECT_EQ(&missile.transform().root(), &root);
    EXPECT_EQ(root.transform().find("Nope/MissileOuter"), nullptr);
}

TEST_F(Hierarchy, ParentingUnderOwnDescendantIsRefused) {
    eng::GameObject& a = w.create_object("a");
    eng::GameObject& b = w.create_object("b", &a);
    // This would close a loop a-b-a, so the call must leave both parent links as they were.
    a.transform().set_parent(&b);
    EXPECT_EQ(a.transform().parent(), nullptr);
    EXPECT_EQ(b.transform().parent(), &a);
}

TEST_F(Hierarchy, FindByTagSeesActiveObjectsAndTheInactiveLookupSeesAll) {
    eng::GameObject& cut = w.create_object("cut");
    cut.set_tag("Cut_scene");
    cut.set_active(false);
    EXPECT_EQ(w.find_with_tag("Cut_scene"), nullptr);
    EXPECT_EQ(w.find_with_tag_including_inactive("Cut_scene"), &cut);
    EXPECT_EQ(w.find_with_tag("never_used_tag"), nullptr);
    std::vector<eng::ObjectRef> all;
    for (int i = 0; i < 3; ++i) w.create_object("s").set_tag("AI");
    w.find_all_with_tag("AI", all);
    EXPECT_EQ(all.size(), 3u);
    EXPECT_EQ(w.count_with_tag("AI"), 3);
    // all holds references to the objects, not a live query: it keeps three entries while the
    // count drops to 2 at once.
    all[1]->set_tag("dead_soldier");
    EXPECT_EQ(w.count_with_tag("AI"), 2);
    EXPECT_TRUE(all[1]->compare_tag("dead_soldier"));
}

TEST_F(Hierarchy, FindByTypeSkipsInactiveUnlessAsked) {
    eng::GameObject& a = w.create_object("a");
    a.add_component<test::Recorder>();
    a.set_active(false);
    EXPECT_EQ(w.find_object_of_type<test::Recorder>(), nullptr);
    EXPECT_NE(w.find_object_of_type<test::Recorder>(true), nullptr);
    eng::GameObject& b = w.create_object("b");
    auto& rb = b.add_component<test::Recorder>();
    // The Recorder on a is older but its object is inactive, so the plain lookup passes over it.
    EXPECT_EQ(w.find_object_of_type<test::Recorder>(), &rb);
    // b has no parent, so a match shows that the search begins at the object itself.
    EXPECT_EQ(b.get_component_in_parent<test::Recorder>(), &rb);
}
