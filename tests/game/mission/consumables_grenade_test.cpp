// Grenades: the item picker throws one from the view, it explodes where it
// strikes or when its fuse runs out, and the blast hurts every enemy within
// its radius once, through the message that enemy's family listens to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera_shake.h"
#include "engine/describe.h"
#include "engine/message_log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/store.h"
#include "engine/runner.h"
#include "game/mission/consumables/blast.h"
#include "game/mission/consumables/grenade_thrower.h"
#include "game/mission/consumables/store_item_controller.h"
#include "game/mission/consumables/thrown_grenade.h"
#include "game/mission/game_manager.h"
#include "game/mission/game_starter.h"
#include "support/sent.h"

namespace {

using Got = std::vector<std::string>;

// The collider layouts a blast may meet: a single solid one, a second one on a child, or one that
// is only a trigger.
enum class Body { one, two_parts, trigger };

// A target root with a collider (a plain one, one more on a child, or a trigger), and what it
// is sent: "TakeDamage(1000)", "start_shooting", ...
test::Sent target(const eng::MessageLog& log, eng::World& w, const char* name, const char* tag, eng::Vec3 at, Body body = Body::one) {
    eng::GameObject& root = w.create_object(name);
    // A null tag leaves the object untagged, which is how the scenery case is made.
    if (tag) root.set_tag(eng::Name(tag));
    root.transform().set_position(at);
    eng::SphereCollider& collider = root.add_component<eng::SphereCollider>();
    collider.radius = 0.5f;
    collider.is_trigger = body == Body::trigger;
    const bool two_parts = body == Body::two_parts;
    // The child gives the blast two colliders to find for one enemy. The probe returned below is
    // tied to the root, where the damage is expected to arrive once.
    if (two_parts) {
        eng::GameObject& head = w.create_object("Head", &root);
        head.transform().set_local_position({0, 0.8f, 0});
        head.add_component<eng::SphereCollider>().radius = 0.2f;
    }
    return test::sent_to(log, root);
}

TEST(GrenadeBlast, EachEnemyInRangeIsHurtOnceByItsFamilysMessage) {
    eng::Runner r;
    eng::World& w = r.world();
    eng::MessageLog messages(w);
    // One target and the exact list of messages it should get, in order; an empty list means it
    // must be left alone.
    struct Case {
        const char* name;
        const char* tag;
        eng::Vec3 at;
        Body body;
        Got expected;
    };
    // The distances pick the ring: targets 1 and 2 units from the centre take 1000, those at 4, 5
    // and 6 take 50, and the one at 9 takes nothing. The barrel is told to explode with no amount.
    // The dead soldier and the scenery are close enough to be hit, so it is their tags that spare
    // them.
    const std::vector<Case> cases = {
        {"kit soldier close by, two colliders", "AI", {2, 0, 0}, Body::two_parts, {"TakeDamage(1000)", "start_shooting"}},
        {"kit soldier in the outer ring", "AI", {6, 0, 0}, Body::one, {"TakeDamage(50)", "start_shooting"}},
        {"own soldier close by", "enemy_soldier", {1, 0, 0}, Body::one, {"damage_is(1000)"}},
        {"own soldier in the outer ring", "enemy_soldier", {0, 5, 0}, Body::one, {"damage_is(50)"}},
        {"own soldier with a trigger body", "enemy_soldier", {0, -4, 0}, Body::trigger, {"damage_is(50)"}},
        {"explosive barrel", "explosion_barrel", {0, 0, 4}, Body::one, {"explode_barrel"}},
        {"kit soldier beyond the radius", "AI", {9, 0, 0}, Body::one, {}},
        {"dead soldier", "dead_soldier", {1, 0, 1}, Body::one, {}},
        {"scenery", nullptr, {0, 1, 1}, Body::one, {}},
    };
    // Filled in the order of cases, so sent[i] belongs to cases[i] in the final loop.
    std::vector<test::Sent> sent;
    for (const Case& c : cases) sent.push_back(target(messages, w, c.name, c.tag, c.at, c.body));
    // Gives the world a step with the new colliders in place before the blast looks for them.
    r.step(1);
    const int reached = mission::deliver_blast({0, 0, 0}, mission::BlastDamage{});
    // Two kit soldiers, three own soldiers and the barrel make six. The soldier with two colliders
    // counts once.
    EXPECT_EQ(reached, 6);
    // Whole lists are compared, so a soldier hurt through both colliders would show four messages
    // instead of two and fail.
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(sent[i].texts(), cases[i].expected) << cases[i].name;
}

// A thrower on its own, throwing from its own transform along +Z.
struct Throw : ::testing::Test {
    eng::Runner r;
    eng::World& w = r.world();
    eng::MessageLog messages{w};
    grenade_thrower* thrower = nullptr;

    // Builds the thrower without the mission scene, so the prefab that it throws has to be loaded
    // and assigned by hand.
    void SetUp() override {
        eng::GameObject& picker = w.create_object("ItemPicker");
        picker.transform().set_position({0, 2, 0});
        thrower = &picker.add_component<grenade_thrower>();
        thrower->grenade = w.load_prefab("mission/grenade");
        ASSERT_TRUE(thrower->grenade);
    }
    // Null once the grenade has gone off, which the tests use as the sign of the explosion. Each
    // test throws one grenade, so the first one found is the right one.
    thrown_grenade* in_flight() { return w.find_object_of_type<thrown_grenade>(); }
};

TEST_F(Throw, AGrenadeInOpenAirGoesOffWhenItsFuseRunsOut) {
    // At 30 units to the side it is far outside the blast, so it must receive nothing even though
    // its tag marks it as an enemy.
    test::Sent far_kit = target(messages, w, "Kit", "AI", {30, 2, 0});
    thrower->Grenade();
    ASSERT_NE(in_flight(), nullptr);
    // Read while the grenade still exists; it is gone by the time the elapsed time is compared
    // with the fuse.
    const float fuse = in_flight()->fuse;
    const double thrown_at = eng::time();
    r.step_until([&] { return in_flight() == nullptr; }, 600);
    EXPECT_NEAR(eng::time() - thrown_at, fuse, 0.05);
    EXPECT_TRUE(far_kit.empty());
}

TEST_F(Throw, AGrenadeGoesOffWhereItStrikesAndHurtsWhatIsNearby) {
    eng::GameObject& wall = w.create_object("Wall");
    wall.transform().set_position({0, 2, 8});
    // The wall is 1 unit thick and centred at z = 8, so its near face is at z = 7.5. Level with
    // the throw, the strike would be at about (0, 2, 7.5), some 3.4 units from the soldier at (3,
    // 0.5, 7): past the lethal ring but within the blast.
    wall.add_component<eng::BoxCollider>().size = {20, 20, 1};
    test::Sent kit = target(messages, w, "Kit", "AI", {3, 0.5f, 7});  // beside the impact, outside the lethal ring
    eng::GameObject& camera = w.create_object("Main Camera");
    // Nothing hands this camera to the thrower or the grenade, so the blast has to find it in the
    // world by itself.
    camera.set_tag(eng::Name("MainCamera"));
    camera.transform().set_position({0, 2, 0});
    eng::CameraShake& shake = camera.add_component<eng::CameraShake>();
    // Switched off beforehand, so the shaking seen at the end has to be started by the explosion.
    shake.set_enabled(false);
    r.step(1);
    thrower->Grenade();
    const double thrown_at = eng::time();
    r.step_until([&] { return in_flight() == nullptr; }, 600);
    EXPECT_LT(eng::time() - thrown_at, 1.0);  // long before the fuse
    EXPECT_EQ(kit.texts(), (Got{"TakeDamage(50)", "start_shooting"}));
    EXPECT_TRUE(shake.shaking());
}

TEST(GrenadeInMission, SpendingAGrenadeThrowsOneFromTheView) {
    eng::Runner r;
    eng::World& w = r.world();
    r.store().set_int("grenade_count", 2);
    GameManager::level_no = 1;
    ASSERT_TRUE(r.load("1"));
    r.step(1);
    w.find_object_of_type<game_starter>()->start_the_game();
    r.step(1);
    eng::GameObject* camera = w.find_with_tag(eng::Name("MainCamera"));
    ASSERT_NE(camera, nullptr);
    // The view is copied before the throw, so the checks below measure from where the grenade was
    // released even if the camera moves during the steps.
    const eng::Vec3 eye = camera->transform().position();
    const eng::Vec3 ahead = camera->transform().forward();
    w.find_object_of_type<store_item_controller>()->consume_grenade();
    EXPECT_EQ(r.store().get_int("grenade_count"), 1);
    thrown_grenade* grenade = w.find_object_of_type<thrown_grenade>();
    ASSERT_NE(grenade, nullptr);
    EXPECT_LT(eng::distance(grenade->transform().position(), eye), 1.0f);
    r.step(20);
    // The grenade must still be in flight here, because the next line reads it through the pointer
    // taken before the steps.
    ASSERT_NE(w.find_object_of_type<thrown_grenade>(), nullptr);
    // The dot product with the view direction gives the distance covered straight ahead, so
    // sideways drift and falling do not count as progress unless the view points that way.
    EXPECT_GT(eng::dot(grenade->transform().position() - eye, ahead), 3.0f);  // on its way out of the view
}

}  // namespace
