// The golden bullet on the real player rig: the slowed 0.2 s flight with the kill
// camera, what it delivers to each kind of target, a target that vanishes in
// flight, the plain golden bullet, the slow-motion pulse with the magic burst that
// starts it, and the focus effect that turns the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "engine/anim/clip_player.h"
#include "engine/audio/audio_system.h"
#include "engine/describe.h"
#include "engine/message_log.h"
#include "engine/ui/canvas.h"
#include "game/weapons/golden/bullet_manager.h"
#include "engine/ui/graphic.h"
#include "game/enemies/enemy_damage.h"
#include "game/enemies/enemy_effect_controller.h"
#include "game/enemies/patrol_movement.h"
#include "game/player/mouse_look.h"
#include "game/weapons/golden/bullet_manager.h"
#include "game/weapons/golden/golden_effect_controller.h"
#include "game/weapons/golden/power_controller.h"
#include "game/weapons/golden/simple_bullet_mover.h"
#include "game/weapons/golden/slow_motion.h"
#include "support/sent.h"
#include "weapons_rig.h"

namespace {

using test::Sent;
using test::WeaponRange;

struct GoldenBullet : ::testing::Test, WeaponRange {
    eng::GameObject* zoom_panel = nullptr;
    test::Sent voice;  // the voice callout player

    void SetUp() override {
        build({.weapon = 1});
        zoom_panel = &w.create_object("ZoomPanel");
        zoom_panel->set_tag(eng::Name("zoom_panel"));
        eng::GameObject& voice_obj = w.create_object("Voice");
        voice_obj.set_tag(eng::Name("interactive_sound"));
        voice = test::sent_to(messages, voice_obj);
    }
    eng::GameObject* bullet() const { return w.find("GoldenBullet"); }
    bool flying() const { return bullet() != nullptr; }
    // A golden bullet launched from the eye at `to`, as the rifle launches it.
    eng::GameObject& launch_at(eng::GameObject& to) {
        eng::GameObject* b = w.instantiate(w.load_prefab("player/golden_bullet"), {0.0f, 2.3f, 0.5f}, eng::quat_identity);
        b->send_message("set_final_target", to.transform().position());
        b->send_message("set_final_gb", to.ref());
        return *b;
    }
    int plays_of(const char* clip) { return eng::audio().recording()->count_of(clip); }
};

TEST_F(GoldenBullet, TheLastSoldierIsKilledByASlowedFlightOfPointTwoGameSeconds) {
    eng::GameObject& soldier = target("enemy_soldier", 15.0f, "LastSoldier");
    ASSERT_TRUE(shoot_when_ready());
    ASSERT_TRUE(flying());
    EXPECT_FLOAT_EQ(eng::time_scale(), 0.5f);
    EXPECT_FALSE(zoom_panel->active_self());
    EXPECT_EQ(sent(soldier).count("golden_shot_stop_navmesh_agent"), 1);
    const double game_start = eng::time();
    const double real_start = eng::realtime();

    r.step(1);
    EXPECT_FLOAT_EQ(bullet()->get_component<golden_effect_controller>()->time_of_lerper, 2.9f / 14.5f);
    ASSERT_TRUE(r.step_until([&] { return !flying(); }, 600));

    const double frame = r.fixed_dt() * 0.5;  // one slowed frame of game time at most
    EXPECT_NEAR(eng::time() - game_start, 0.2, frame);
    // The time scale never rises above 0.5 in flight: well over twice as long in real time.
    EXPECT_GT(eng::realtime() - real_start, 0.4);
    EXPECT_EQ(sent(soldier).numbers("damage_is"), std::vector<float>{10000.0f});
    EXPECT_FLOAT_EQ(eng::time_scale(), 1.0f);
    EXPECT_TRUE(zoom_panel->active_self());
    EXPECT_EQ(voice.count("play_golden_shot"), 1);
    EXPECT_EQ(plays_of("golden/fire"), 1);
    EXPECT_EQ(plays_of("golden/flight"), 1);
    EXPECT_EQ(plays_of("golden/hit"), 1);
    // The kill camera flies home and closes; the sound player outlives the bullet briefly.
    ASSERT_TRUE(r.step_until([&] { return count_named("KillCam") == 0; }, 60));
    r.step_seconds(0.6);
    EXPECT_EQ(count_named("BulletSound"), 0);
    EXPECT_EQ(r.log().count(eng::LogLevel::warning), 0);
}

// The player's own screen is away for the whole shot: the HUD canvas (controls, crosshair,
// tutorial hints) goes off with the launch and comes back once the kill camera is home.
TEST_F(GoldenBullet, TheHudIsAwayWhileTheKillCameraFilmsAndComesBackAfter) {
    eng::Canvas& canvas = hud.target->add_component<eng::Canvas>();
    eng::GameObject& soldier = target("enemy_soldier", 15.0f, "LastSoldier");
    ASSERT_TRUE(shoot_when_ready());
    ASSERT_TRUE(flying());
    EXPECT_FALSE(canvas.enabled());
    ASSERT_TRUE(r.step_until([&] { return !flying(); }, 600));
    EXPECT_EQ(sent(soldier).count("damage_is"), 1);
    EXPECT_FALSE(canvas.enabled()) << "the kill camera is still on its way home";
    ASSERT_TRUE(r.step_until([&] { return count_named("KillCam") == 0; }, 60));
    r.step(1);
    EXPECT_TRUE(canvas.enabled());
    // Nothing of the shot is left in the view: no bullet, smoke or flash hangs beside the rifle.
    r.step_seconds(1.2);
    for (const char* part : {"GoldenBullet", "Slug", "BarrelSmoke", "MuzzleFlash", "BulletSound"})
        EXPECT_EQ(count_named(part), 0) << part;
}

TEST_F(GoldenBullet, AHudPutAwayBySomeoneElseIsLeftAsItWas) {
    eng::Canvas& canvas = hud.target->add_component<eng::Canvas>();
    canvas.set_enabled(false);
    launch_at(target("enemy_soldier", 15.0f));
    ASSERT_TRUE(r.step_until([&] { return count_named("KillCam") == 0; }, 600));
    r.step(1);
    EXPECT_FALSE(canvas.enabled());
}

// A fast-firing weapon shoots several times while the first golden bullet flies: those shots
// are ordinary ones, so there is one flight and one kill camera, and the rule holds again
// once the camera is home.
TEST(GoldenOneAtATime, AFastFiringWeaponLaunchesOneFlightAndOneKillCamera) {
    WeaponRange range;
    range.build({.weapon = 3});
    eng::GameObject& soldier = range.target("enemy_soldier", 15.0f, "LastSoldier");
    ASSERT_TRUE(bullet_manager::Instance()->should_golden_bullet());
    int launched = 0, most_in_the_air = 0, most_cameras = 0;
    eng::GameObject* last_seen = nullptr;
    bool shot_done = false;  // the first flight has landed and its camera is home
    for (int frame = 0; frame < 600 && !shot_done; ++frame) {
        range.gun().Shoot();
        range.r.step(1);
        eng::GameObject* flight = range.w.find("GoldenBullet");
        if (flight && flight != last_seen) ++launched;
        last_seen = flight;
        most_in_the_air = std::max(most_in_the_air, range.count_named("GoldenBullet"));
        most_cameras = std::max(most_cameras, range.count_named("KillCam"));
        const bool in_progress = flight || range.count_named("KillCam") > 0;
        if (in_progress) {
            EXPECT_FALSE(bullet_manager::Instance()->should_golden_bullet());
        }
        shot_done = launched > 0 && !in_progress;
    }
    EXPECT_TRUE(shot_done);
    EXPECT_EQ(launched, 1);
    EXPECT_EQ(most_in_the_air, 1);
    EXPECT_EQ(most_cameras, 1);
    const std::vector<float> hits = range.sent(soldier).numbers("damage_is");
    EXPECT_EQ(std::count(hits.begin(), hits.end(), 10000.0f), 1);
    EXPECT_TRUE(bullet_manager::Instance()->should_golden_bullet());  // the target soldier still stands
}

TEST_F(GoldenBullet, InFlightTimeSlowsFromOneHalfTowardOneTenth) {
    eng::GameObject& soldier = target("enemy_soldier", 40.0f);
    launch_at(soldier);
    float last = eng::time_scale();
    r.step(2);
    while (flying()) {
        EXPECT_LT(eng::time_scale(), last);
        EXPECT_GE(eng::time_scale(), 0.1f);
        last = eng::time_scale();
        r.step(1);
    }
    EXPECT_LT(last, 0.5f);
    EXPECT_FLOAT_EQ(eng::time_scale(), 1.0f);
}

TEST_F(GoldenBullet, WhatEachKindOfTargetReceivesOnArrival) {
    // Enemy soldier and kit soldier: the message. Body collider: the soldier's health, found up
    // the hierarchy. Anything else: the whole sequence, no damage.
    eng::GameObject& soldier = target("enemy_soldier", 20.0f, "Soldier");
    eng::GameObject& kit = target("AI", 25.0f, "Kit");
    eng::GameObject& crate = target("wood", 30.0f, "Crate");
    eng::GameObject& body_root = w.create_object("BodyRoot");
    body_root.set_tag(eng::Name("dead_soldier"));  // does not count as a living enemy here
    enemy_damage& health = body_root.add_component<enemy_damage>();
    eng::GameObject& body = target("body", 35.0f, "Body");
    body.transform().set_parent(&body_root);

    struct Case {
        eng::GameObject* at;
        float message_damage;  // what the object is sent; -1: nothing
    };
    for (const Case& c : {Case{&soldier, 10000.0f}, Case{&kit, 10000.0f}, Case{&crate, -1.0f}, Case{&body, -1.0f}}) {
        launch_at(*c.at);
        ASSERT_TRUE(r.step_until([&] { return !flying(); }, 600)) << c.at->name();
        const std::vector<float> got = sent(*c.at).numbers("damage_is");
        EXPECT_EQ(got, c.message_damage < 0 ? std::vector<float>{} : std::vector<float>{c.message_damage})
            << c.at->name();
        EXPECT_FLOAT_EQ(eng::time_scale(), 1.0f) << c.at->name();
    }
    EXPECT_TRUE(health.is_dead);
    EXPECT_LE(health.health_value, 0);
}

TEST_F(GoldenBullet, ABodyHitOnASoldierWithoutEnemyDamageReachesItsRoot) {
    // The clip-animated soldiers keep their health elsewhere: the root hears the message.
    eng::GameObject& root = w.create_object("ClipSoldier");
    root.set_tag(eng::Name("dead_soldier"));
    const Sent heard = test::sent_to(messages, root);
    eng::GameObject& body = target("body", 35.0f, "Body");
    body.transform().set_parent(&root);
    launch_at(body);
    ASSERT_TRUE(r.step_until([&] { return !flying(); }, 600));
    EXPECT_EQ(heard.numbers("damage_is"), std::vector<float>{10000.0f});
    EXPECT_TRUE(sent(body).numbers("damage_is").empty());
}

// A patrolling soldier and a kit soldier as the golden target; the kit soldier is
// taken away in flight.
TEST_F(GoldenBullet, ATargetThatVanishesInFlightEndsTheFlightAsAnArrivalWithoutDamage) {
    eng::GameObject& walker = w.create_object("Walker");
    walker.set_tag(eng::Name("enemy_soldier"));
    walker.transform().set_position({10.0f, 0.0f, 0.0f});
    walker.add_component<enemy_damage>();
    ground_patrol_movement& patrol = walker.add_component<ground_patrol_movement>();
    eng::GameObject& far_point = w.create_object("FarPoint");
    far_point.transform().set_position({10.0f, 0.0f, 500.0f});
    patrol.target_transform = far_point.ref();
    patrol.is_normal_moving = true;
    eng::GameObject& kit = target("AI", 15.0f, "KitSoldier");
    Gun::flag_alarmed = true;  // an earlier shot raised the alarm: the walk goes on until the freeze
    r.step(1);

    launch_at(kit);
    ASSERT_TRUE(flying());
    EXPECT_FALSE(patrol.is_normal_moving);
    r.step(3);
    const float held_at = walker.transform().position().z;
    eng::destroy(kit);
    ASSERT_TRUE(r.step_until([&] { return !flying(); }, 600));
    EXPECT_FLOAT_EQ(walker.transform().position().z, held_at);

    EXPECT_FLOAT_EQ(eng::time_scale(), 1.0f);
    EXPECT_TRUE(zoom_panel->active_self());
    EXPECT_EQ(r.log().count_containing("its target is gone"), 1);
    ASSERT_TRUE(r.step_until([&] { return count_named("KillCam") == 0; }, 60));
    EXPECT_TRUE(patrol.is_normal_moving);
    r.step(10);
    EXPECT_GT(walker.transform().position().z, held_at);
}

TEST_F(GoldenBullet, WithoutAPlayerTheKillCameraClosesAtOnceWithOneLine) {
    eng::destroy(*player);
    r.step(1);
    eng::GameObject& soldier = target("enemy_soldier", 15.0f);
    launch_at(soldier);
    ASSERT_TRUE(r.step_until([&] { return !flying(); }, 600));
    r.step(2);
    EXPECT_EQ(count_named("KillCam"), 0);
    EXPECT_EQ(r.log().count_containing("no Player"), 1);
}

TEST(GoldenRule, OnlyExactlyOneEnemyLeftMakesTheGoldenBullet) {
    eng::Runner r;
    eng::World& w = r.world();
    bullet_manager& rule = *bullet_manager::Instance();
    EXPECT_FALSE(rule.should_golden_bullet());
    w.create_object("A").set_tag(eng::Name("enemy_soldier"));
    EXPECT_TRUE(rule.should_golden_bullet());
    w.create_object("B").set_tag(eng::Name("enemy_soldier"));
    EXPECT_FALSE(rule.should_golden_bullet());
    rule.set_enemy_tag("");
    EXPECT_EQ(rule.enemy_tag, "enemy_soldier");
    EXPECT_EQ(r.log().count_containing("empty enemy tag"), 1);
}

// The mission scene carries its own manager: the rule and the sound switch are the scene's,
// and a restart gets the new scene's one rather than one made on demand that outlives missions.
TEST(GoldenRule, TheMissionScenesOwnManagerIsAskedAndGoesWithItsScene) {
    eng::Runner r;
    eng::World& w = r.world();
    std::vector<bullet_manager*> all;
    ASSERT_TRUE(w.load_scene_now("1"));
    r.step(1);
    const eng::ObjectRef first = bullet_manager::Instance()->game_object().ref();
    w.find_objects_of_type(all, true);
    EXPECT_EQ(all.size(), 1u);
    ASSERT_TRUE(w.load_scene_now("1"));  // restart
    r.step(1);
    EXPECT_FALSE(first);
    const bullet_manager* second = bullet_manager::Instance();
    EXPECT_TRUE(second->is_sound_on);
    EXPECT_EQ(second->enemy_tag, "enemy_soldier");
    w.find_objects_of_type(all, true);
    EXPECT_EQ(all.size(), 1u);
    EXPECT_EQ(r.log().count_containing("more than one"), 0);
}

// ---------------------------------------------------------------- the slow-motion pulse

struct Pulse : ::testing::Test {
    eng::Runner r;
    SlowMotion* slow = nullptr;
    void SetUp() override {
        eng::GameObject& o = r.world().create_object("SloMo");
        o.set_tag(eng::Name("SoloMoManager"));
        slow = &o.add_component<SlowMotion>();
        r.step(1);
    }
    // Frames at 60 per second until the time scale is back at 1.
    int frames_until_normal() {
        int frames = 0;
        while (eng::time_scale() != 1.0f && frames < 10000) {
            r.step(1);
            ++frames;
        }
        return frames;
    }
};

TEST_F(Pulse, RunsAtPointThreeForTheAllowanceOverSpeedTimesTheScale) {
    for (const float speed : {5.0f, 0.8f}) {
        slow->StartSlowMo(speed);
        r.step(1);
        EXPECT_FLOAT_EQ(eng::time_scale(), 0.3f);
        EXPECT_TRUE(SlowMotion::is_slowmo_in_process);
        // The first frame still ran at scale 1; after it the timer gains speed x 0.3/60
        // a frame and must pass 1.
        const float expected = (1.0f - speed / 60.0f) / (speed * 0.3f / 60.0f);
        EXPECT_NEAR(frames_until_normal(), expected, 1.5f) << speed;
        EXPECT_FALSE(SlowMotion::is_slowmo_in_process);
    }
}

TEST_F(Pulse, ASecondRequestWhileRunningRestoresNormalTimeOnTheNextFrame) {
    slow->StartSlowMo(0.8f);
    r.step(5);
    ASSERT_FLOAT_EQ(eng::time_scale(), 0.3f);
    slow->StartSlowMo(0.8f);
    r.step(1);
    EXPECT_FLOAT_EQ(eng::time_scale(), 1.0f);
    EXPECT_FALSE(SlowMotion::is_slowmo_in_process);
}

// Time held by someone else is left alone: a request then must not unpause the game or cut
// a golden shot or the focus effect short.
TEST_F(Pulse, ARequestNeverOverridesATimeScaleItDidNotSet) {
    struct Case {
        const char* held_by;
        float scale;
    };
    for (const Case c : {Case{"pause or start panel", 0.0f}, Case{"golden shot launch", 0.5f},
                         Case{"golden shot at its slowest", 0.1f}, Case{"focus effect", 0.2f}}) {
        eng::set_time_scale(c.scale);
        slow->StartSlowMo(0.8f);
        r.step(3);
        EXPECT_FLOAT_EQ(eng::time_scale(), c.scale) << c.held_by;
        EXPECT_FALSE(SlowMotion::is_slowmo_in_process) << c.held_by;
        EXPECT_FALSE(SlowMotion::is_slowmo) << c.held_by;
    }
    eng::set_time_scale(1.0f);
    r.step(1);
    EXPECT_FLOAT_EQ(eng::time_scale(), 1.0f);  // the dropped requests do not come back later
}

// A pulse that something else ended (a pause and resume, a golden shot) leaves no part-spent
// timer behind to shorten the next one.
TEST_F(Pulse, APulseCutShortLeavesTheNextItsWholeAllowance) {
    slow->StartSlowMo(5.0f);
    r.step(20);
    ASSERT_FLOAT_EQ(eng::time_scale(), 0.3f);
    eng::set_time_scale(0.0f);  // paused
    r.step(10);
    eng::set_time_scale(1.0f);  // resumed
    r.step(1);
    EXPECT_FALSE(SlowMotion::is_slowmo_in_process);
    slow->StartSlowMo(5.0f);
    r.step(1);
    ASSERT_FLOAT_EQ(eng::time_scale(), 0.3f);
    const float expected = (1.0f - 5.0f / 60.0f) / (5.0f * 0.3f / 60.0f);
    EXPECT_NEAR(frames_until_normal(), expected, 1.5f);
}

TEST_F(Pulse, TheMagicBurstStartsAPulseAndKillsOnlyTheSoldiersCloseToIt) {
    eng::World& w = r.world();
    eng::GameObject& magic = w.create_object("Magic");
    power_controller& power = magic.add_component<power_controller>();
    power.magic_Point = magic.ref();
    power.MagicEffects = {eng::parse_prefab(w, R"({"name": "Spark"})", "spark", "spark")};
    power.min_distance = 3.0f;
    auto soldier = [&](const char* name, float x) -> enemy_damage& {
        eng::GameObject& o = w.create_object(name);
        o.set_tag(eng::Name("enemy_soldier"));
        o.transform().set_position({x, 0.0f, 0.0f});
        return o.add_component<enemy_damage>();
    };
    enemy_damage& near = soldier("Near", 2.0f);
    enemy_damage& far = soldier("Far", 4.0f);
    r.step(1);
    power.Draw_Magic();
    EXPECT_TRUE(near.is_dead);
    EXPECT_FALSE(far.is_dead);
    EXPECT_EQ(far.health_value, 100);
    ASSERT_NE(magic.transform().find("Spark"), nullptr);
    r.step(1);
    EXPECT_FLOAT_EQ(eng::time_scale(), 0.3f);
    EXPECT_FLOAT_EQ(slow->speed, 0.8f);
}

TEST(PlainGoldenBullet, FliesAtItsSpeedAndHandsTheMissionsDamageOnlyToAnEnemy) {
    for (const char* tag : {"enemy", "enemy_soldier"}) {
        eng::Runner r;
        eng::World& w = r.world();
        eng::MessageLog messages{w};
        bullet_manager::Instance()->bullet_damage_capacity = 250.0f;
        eng::GameObject& aim = w.create_object("Aim");
        aim.set_tag(eng::Name(tag));
        const Sent got = test::sent_to(messages, aim);
        eng::GameObject& b = w.create_object("Plain");
        simple_bullet_mover& mover = b.add_component<simple_bullet_mover>();
        b.send_message("set_final_target", eng::Vec3(0.0f, 0.0f, 100.0f));
        b.send_message("set_final_gb", aim.ref());
        const eng::ObjectRef bullet = b.ref();
        r.step(5);  // 1000 units a second: 83 units
        EXPECT_NEAR(mover.transform().position().z, 5000.0f / 60.0f, 1e-2f) << tag;
        r.step(2);
        EXPECT_FALSE(bullet) << tag;
        const bool is_enemy = std::string(tag) == "enemy";
        EXPECT_EQ(got.numbers("damage_is"), is_enemy ? std::vector<float>{250.0f} : std::vector<float>{}) << tag;
    }
}

// ---------------------------------------------------------------- the focus effect

struct Focus : ::testing::Test, WeaponRange {
    eng::GameObject* fade = nullptr;
    enemy_effect_controller* effect = nullptr;
    eng::Animation* enemy_anim = nullptr;
    test::Sent enemy_ear;
    test::Sent player_ear;

    void SetUp() override {
        build({.weapon = 1});
        fade = &w.create_object("Fade");
        fade->add_component<eng::Image>();
        fade->add_component<curve_fade_image>().speed = 1.0f;
        fade->set_active(false);
        eng::GameObject& enemy = w.create_object("Enemy");
        enemy.transform().set_position({10.0f, 1.6f, 10.0f});
        enemy_ear = test::sent_to(messages, enemy);
        eng::GameObject& body = w.create_object("Body", &enemy);
        enemy_anim = &body.add_component<eng::Animation>();
        player_ear = test::sent_to(messages, *player);
        eng::GameObject& o = w.create_object("Focus");
        effect = &o.add_component<enemy_effect_controller>();
        effect->fade_in_object = fade->ref();
        r.step(1);
    }
};

TEST_F(Focus, TurnsThePlayerAndSlowsTimeUntilTheFadeIsComplete) {
    effect->start_the_effect(eng::Ref<eng::Animation>(enemy_anim));
    EXPECT_TRUE(fade->active_self());
    EXPECT_FLOAT_EQ(eng::time_scale(), 0.2f);
    EXPECT_FALSE(player->get_component<MouseLook>()->enabled());
    const eng::Vec3 to_enemy = eng::normalized(eng::Vec3(10.0f, 1.6f, 10.0f) - player->transform().position());
    EXPECT_GT(eng::dot(player->transform().forward(), to_enemy), 0.999f);

    r.step_seconds(4.5);  // 0.9 s of game time: the fade is not complete
    EXPECT_EQ(enemy_ear.count("start_killing_player"), 0);
    EXPECT_EQ(player_ear.count("hide_gun"), 0);
    r.step_seconds(1.0);
    EXPECT_EQ(enemy_ear.count("start_killing_player"), 1);
    EXPECT_EQ(player_ear.count("hide_gun"), 1);
    EXPECT_FLOAT_EQ(eng::time_scale(), 0.2f);  // left for whoever comes next
    EXPECT_FLOAT_EQ(fade->get_component<eng::Image>()->color.a, 1.0f);
}

TEST_F(Focus, WithoutAnEnemyAnimationNothingHappensButOneLine) {
    effect->start_the_effect(eng::Ref<eng::Animation>());
    EXPECT_FALSE(fade->active_self());
    EXPECT_FLOAT_EQ(eng::time_scale(), 1.0f);
    EXPECT_EQ(r.log().count_containing("no enemy animation"), 1);
}

}  // namespace

