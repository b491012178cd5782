// The autoplay bot in mission scene "1": it presses start, turns the view with
// drags toward a standing target, raises the scope with the zoom button and the
// radial slider, holds the fire button, and the target receives the rifle's damage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/describe.h"
#include "engine/platform/platform.h"
#include "engine/layers.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/store.h"
#include "engine/runner.h"
#include "engine/scene_loader.h"
#include "game/bot/autoplay_bot.h"
#include "game/mission/game_manager.h"
#include "game/mission/in_game_gui.h"
#include "game/mission/outcome/mission_outcome.h"
#include "game/player/mouse_look.h"
#include "game/weapons/gun.h"
#include "game/weapons/player_bullet_mover.h"

namespace {

// A kit-soldier stand-in that only records the damage it is sent.
class DamageTarget : public eng::Component {
public:
    static void describe(eng::Describe<DamageTarget>& d) { d.method<&DamageTarget::damage_is>("damage_is"); }
    void damage_is(float amount) {
        ++hits;
        total += amount;
    }
    int hits = 0;
    float total = 0.0f;
};

// A barrel stand-in that only counts the hits it is sent.
class BarrelTarget : public eng::Component {
public:
    static void describe(eng::Describe<BarrelTarget>& d) { d.method<&BarrelTarget::make_damage>("make_damage"); }
    void make_damage(float) { ++hits; }
    int hits = 0;
};

constexpr const char* kBarrel = R"({"name": "Barrel", "tag": "explosion_barrel", "layer": "Default",
    "components": [{"type": "BoxCollider", "fields": {"size": [0.6, 0.9, 0.6], "center": [0, 0.45, 0]}},
                   {"type": "BotTestBarrelTarget"}]})";

constexpr const char* kTarget = R"({"name": "Dummy", "tag": "AI", "layer": "Default",
    "components": [{"type": "CapsuleCollider", "fields": {"radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]}},
                   {"type": "BotTestDamageTarget"}]})";

struct Autoplay : ::testing::Test {
    eng::Runner r;
    eng::World& w = r.world();
    bot::AutoplayBot player_bot;

    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            player_bot.before_frame();
            r.step();
        }
    }
    // The mission's own soldiers stay away, so the target is the only one.
    // A phone, where the look control reads touches.
    void SetUp() override { eng::platform().set_runtime_platform(eng::RuntimePlatform::android); }
    void clear_the_waves() {
        eng::GameObject* env = w.find_with_tag(eng::Name("env"));
        ASSERT_NE(env, nullptr);
        if (eng::GameObject* waves = env->transform().find("Waves")) eng::destroy(*waves);
        r.step();
    }
    // A point on the ground `distance` out from the player's start, `degrees` to the
    // right of his start view (the mission stands on a place with relief).
    eng::Vec3 from_start(float degrees, float distance) {
        const eng::Transform& start = w.find_with_tag(eng::Name("Player"))->transform();
        eng::Vec3 ahead = start.forward();
        ahead.y = 0.0f;
        ahead = glm::normalize(ahead);
        const eng::Vec3 right = glm::cross(eng::Vec3(0, 1, 0), ahead);
        const float a = glm::radians(degrees);
        eng::Vec3 at = start.position() + (ahead * std::cos(a) + right * std::sin(a)) * distance;
        const auto ground = eng::physics().raycast(at + eng::Vec3(0, 100, 0), {0, -1, 0}, 200.0f,
                                                   eng::layer_mask({"Ground"}));
        at.y = ground ? ground->point.y : 0.0f;
        return at;
    }
    eng::Quat start_turn() {
        return eng::euler({0, eng::euler_angles(w.find_with_tag(eng::Name("Player"))->transform().rotation()).y, 0});
    }
    DamageTarget& place_target(eng::Vec3 at) {
        eng::GameObject* o = w.instantiate(eng::parse_prefab(w, kTarget, "bot target", "dummy"), at, eng::quat_identity);
        return *o->get_component<DamageTarget>();
    }
};

TEST_F(Autoplay, AimsAtATargetOffToTheSideFiresAndTheTargetIsHit) {
    GameManager::level_no = 1;
    ASSERT_TRUE(r.load("1"));
    clear_the_waves();
    run(3);
    EXPECT_EQ(w.find_object_of_type<InGameGUI>()->Mode, 0);  // the start button was pressed
    // 25 degrees to the right of the start view, 40 units out, behind nothing.
    DamageTarget& target = place_target(from_start(25.0f, 40.0f));
    place_target(from_start(0.0f, 400.0f));  // far off: the near one is not the last enemy (no golden bullet)
    const float yaw_before = w.find_with_tag(eng::Name("Player"))->get_component<MouseLook>()->rotationX;
    run(600);
    const MouseLook& look = *w.find_with_tag(eng::Name("Player"))->get_component<MouseLook>();
    EXPECT_GT(look.rotationX - yaw_before, 15.0f);  // the view turned toward it through drags
    EXPECT_TRUE(Gun::Zooming);
    EXPECT_LT(eng::Camera::main()->field_of_view, 44.0f);  // the slider zoomed in
    EXPECT_GE(target.hits, 1);
    EXPECT_EQ(target.total, 150.0f * static_cast<float>(target.hits));  // mission 1's rifle damage
}

// A barrel stands in the environment with the ground and the covers: the bot turns to it and
// fires only once its sights are on the barrel itself, not at the ground it turns over.
TEST_F(Autoplay, AtABarrelInTheEnvironmentItFiresOnlyWithTheBarrelInItsSights) {
    GameManager::level_no = 1;
    ASSERT_TRUE(r.load("1"));
    clear_the_waves();
    run(3);
    eng::GameObject* env = w.find_with_tag(eng::Name("env"));
    ASSERT_NE(env, nullptr);
    eng::GameObject* barrel = w.instantiate(eng::parse_prefab(w, kBarrel, "bot barrel", "barrel"),
                                            from_start(-18.0f, 44.0f), eng::quat_identity, env);
    // The soldier the barrel's blast would catch, hidden behind a wall.
    place_target(from_start(-16.0f, 49.0f));
    eng::GameObject& wall = w.create_object("Wall", env);
    wall.transform().set_position_and_rotation(from_start(-17.0f, 47.0f) + eng::Vec3(0, 2, 0), start_turn());
    wall.transform().set_local_scale({6.0f, 4.0f, 0.5f});
    wall.add_component<eng::BoxCollider>();
    int bullets_off_the_barrel = 0;  // counted each frame a bullet flies, so only 0 means anything
    std::string first_off;
    for (int i = 0; i < 600; ++i) {
        run(1);
        std::vector<player_bullet_mover*> bullets;
        w.find_objects_of_type(bullets);
        for (const player_bullet_mover* b : bullets) {
            if (b->target_object == barrel->ref()) continue;
            if (first_off.empty()) first_off = b->target_object ? b->target_object->name() : "nothing";
            ++bullets_off_the_barrel;
        }
    }
    EXPECT_GE(barrel->get_component<BarrelTarget>()->hits, 1);
    EXPECT_EQ(bullets_off_the_barrel, 0) << "fired at " << first_off;
}

TEST_F(Autoplay, AWonMissionIsReportedWithItsPayOnceTheEndPanelSettles) {
    GameManager::level_no = 1;
    ASSERT_TRUE(r.load("1"));
    clear_the_waves();
    run(3);
    const int coins = r.store().get_int("total_coins");
    GameManager::soldier_killed = 3;
    w.find_object_of_type<mission_outcome>()->Mission_Success();
    int frames = 0;
    while (!player_bot.finished() && frames++ < 600) run(1);
    ASSERT_TRUE(player_bot.finished());
    const bot::Report report = player_bot.report();
    EXPECT_EQ(report.outcome, "won");
    EXPECT_GT(report.coins_paid, 0);
    EXPECT_EQ(report.coins_paid, r.store().get_int("total_coins") - coins);
}

}  // namespace

MM_COMPONENT_NAMED(DamageTarget, "BotTestDamageTarget")
MM_COMPONENT_NAMED(BarrelTarget, "BotTestBarrelTarget")
