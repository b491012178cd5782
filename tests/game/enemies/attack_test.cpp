// Ground and tower attacks: the run to the attack position or the standing
// start, bursts of two shooting states and a crouch, bullets only while a
// shooting state plays, the idle soldier that fires nothing, the alarm count,
// the proximity alert that travels one step, and the tower's aim points.
#include <gtest/gtest.h>

#include <set>

#include "engine/anim/animator.h"
#include "game/enemies/enemy_alarm_manager.h"
#include "game/enemies/ground_soldier_attack.h"
#include "game/enemies/enemy_attacking_control.h"
#include "game/enemies/enemy_attacking_tower.h"
#include "game/enemies/enemy_bullet_mover.h"
#include "game/enemies/enemy_weapon_controller.h"
#include "game/enemies/patrol_movement.h"
#include "enemy_fixture.h"
#include "support/sent.h"

namespace {

// Attack tests run on the soldiers of the test range. A test switches one from patrol to attack
// with hand_over(), then either watch() records its animation states and the state at each bullet,
// or the runner steps until a condition holds. The tower tests build on the same fixture.
struct Attack : ::testing::Test {
    eng::Runner r;
    eng::World& w = r.world();
    // The range is spawned while the members are initialised, so the runner and the world must
    // come before it. The null check waits for SetUp, where an ASSERT can end the test.
    eng::GameObject* range = test::spawn_range(w);
    std::vector<std::string> states;  // layer-0 states of the watched soldier, in order

    void SetUp() override {
        ASSERT_NE(range, nullptr);
        test::blindfold(w);
        // Half a second at 60 frames a second lets the soldiers start up before a test takes
        // control.
        r.step(30);
    }
    eng::GameObject& soldier(const char* name) { return *range->transform().find(std::string("Soldiers/") + name); }
    eng::GameObject& player() { return *range->transform().find("Player"); }
    ground_soldier_attack& attack(const char* name) { return *soldier(name).get_component<ground_soldier_attack>(); }
    void hand_over(const char* name, bool stand) {
        soldier(name).get_component<ground_patrol_movement>()->set_enabled(false);
        attack(name).stand_attack = stand;
        // The spawn number selects the list of attack positions, so it is copied before the attack
        // is enabled. Patrol is switched off first so that two components do not move one soldier.
        attack(name).my_spawn_id_is = soldier(name).get_component<ground_patrol_movement>()->my_spawn_id_is;
        attack(name).set_enabled(true);
    }
    // Steps for a while noting state changes of one soldier and the state each bullet left in.
    void watch(eng::GameObject& s, double seconds, std::vector<std::string>* shot_states = nullptr) {
        auto* a = s.get_component<eng::Animator>();
        // The base class gives access to the bullet count of ground and tower soldiers alike.
        auto* atk = s.get_component<enemy_attack_base>();
        int bullets = atk->bullet_count;
        // Seconds become frames at 60 a second, so 2.0 gives 120 steps.
        const int frames = static_cast<int>(seconds * 60);
        for (int i = 0; i < frames; ++i) {
            r.step();
            const std::string now = a->current_state(0).name.str();
            // Only changes are noted, so a state that lasts many frames is one entry. The list is
            // not cleared here: a second watch() in the same test would add to it.
            if (states.empty() || states.back() != now) states.push_back(now);
            // A frame in which the count changes gives one entry, however many bullets it added.
            // The state is the one seen after the step.
            if (shot_states && atk->bullet_count != bullets) shot_states->push_back(now);
            bullets = atk->bullet_count;
        }
    }
    // This counts how often a state was entered, not how many frames it lasted.
    int count(const std::string& state) const { return static_cast<int>(std::count(states.begin(), states.end(), state)); }
};

TEST_F(Attack, AStandingAttackerShootsAtOnceWithoutRunning) {
    const eng::Vec3 at = soldier("PatrolLeft").transform().position();
    hand_over("PatrolLeft", true);
    std::vector<std::string> shots;
    watch(soldier("PatrolLeft"), 2.0, &shots);
    EXPECT_GT(attack("PatrolLeft").bullet_count, 0);
    EXPECT_FALSE(attack("PatrolLeft").is_running);
    EXPECT_LT(eng::distance(soldier("PatrolLeft").transform().position(), at), 0.01f);
    for (const std::string& s : shots) EXPECT_EQ(s, "shooting_state");
}

TEST_F(Attack, BurstsAreTwoShootingStatesAndACrouch) {
    hand_over("PatrolLeft", true);
    std::vector<std::string> shots;
    watch(soldier("PatrolLeft"), 9.0, &shots);
    // shooting_state, aim, shooting_state, aim, crouch_state, recover, again...
    std::vector<std::string> cycle;
    // Aiming and recovering states are left out, so a correct run reads shooting, shooting,
    // crouch, and so on.
    for (const std::string& s : states)
        if (s == "shooting_state" || s == "crouch_state") cycle.push_back(s);
    // Six entries make two full cycles, so the loop below cannot pass with nothing to compare.
    ASSERT_GE(cycle.size(), 6u);
    // The bound skips an unfinished last group: with 8 entries, groups 0-2 and 3-5 are checked and
    // the last two are ignored.
    for (std::size_t i = 0; i + 2 < cycle.size(); i += 3) {
        EXPECT_EQ(cycle[i], "shooting_state");
        EXPECT_EQ(cycle[i + 1], "shooting_state");
        EXPECT_EQ(cycle[i + 2], "crouch_state");
    }
    for (const std::string& s : shots) EXPECT_EQ(s, "shooting_state");  // bullets leave only while shooting
    // Each shooting state must give at least one bullet. One is allowed to be missing, since the
    // watch may end just after a state has begun.
    EXPECT_GE(static_cast<int>(shots.size()), count("shooting_state") - 1);
}

TEST_F(Attack, TheFirstShotOfEachSoldierRaisesTheAlarmOnce) {
    hand_over("PatrolLeft", true);
    hand_over("PatrolRight", true);
    // At least four bullets from each soldier make the difference visible: the alarm must count 2
    // soldiers, not 8 shots. The limit of 900 frames is 15 seconds.
    ASSERT_TRUE(r.step_until([&] { return attack("PatrolLeft").bullet_count >= 4 && attack("PatrolRight").bullet_count >= 4; }, 900));
    EXPECT_EQ(enemy_alarm_manager::alarmed(), 2);
    EXPECT_EQ(enemy_alarm_manager::bullets(), attack("PatrolLeft").bullet_count + attack("PatrolRight").bullet_count);
}

TEST_F(Attack, ASoldierWithoutThePlayerNearIdlesAndFiresNothing) {
    // The flag is cleared before the attack is enabled, so the soldier never has a frame in which
    // it may shoot.
    attack("PatrolLeft").player_is_near = false;
    hand_over("PatrolLeft", true);
    watch(soldier("PatrolLeft"), 4.0);
    EXPECT_EQ(attack("PatrolLeft").bullet_count, 0);
    EXPECT_TRUE(attack("PatrolLeft").anim_wait.wait_for_anim_start);  // the shooting wait never ends
    EXPECT_EQ(states.back(), "idle_1");
}

TEST_F(Attack, TheRunGoesToTheFirstAttackPositionOfTheSpawnNumber) {
    hand_over("PatrolRight", false);
    const eng::Vec3 a1 = range->transform().find("FiringPositions/A1")->transform().position();
    // Both conditions are needed: is_running alone could be false before the run has begun, while
    // a bullet shows that the fight has started.
    ASSERT_TRUE(r.step_until([&] { return !attack("PatrolRight").is_running && attack("PatrolRight").bullet_count > 0; }, 900));
    EXPECT_LT(eng::distance(soldier("PatrolRight").transform().position(), a1), 0.25f);
}

TEST_F(Attack, ASpawnNumberWithoutAnAttackListFightsWhereItStands) {
    // hand_over() is not used here because it would copy the patrol's spawn number over the -1.
    attack("PatrolLeft").my_spawn_id_is = -1;
    soldier("PatrolLeft").get_component<ground_patrol_movement>()->set_enabled(false);
    const eng::Vec3 at = soldier("PatrolLeft").transform().position();
    attack("PatrolLeft").set_enabled(true);
    ASSERT_TRUE(r.step_until([&] { return attack("PatrolLeft").bullet_count > 0; }, 600));
    // Without a list there is nowhere to run, so the soldier must fire from the spot where it was,
    // and the missing list is logged once.
    EXPECT_LT(eng::distance(soldier("PatrolLeft").transform().position(), at), 0.01f);
    EXPECT_EQ(r.log().count_containing("spawn number -1 has no attack positions"), 1);
}

TEST_F(Attack, ThePlayerWithinEightUnitsStartsTheAttackAndTheAlertTravelsOneStep) {
    // This soldier stands closer to PatrolRight than the 24 units the alert is seen to cross. If
    // an alerted soldier passed the alert on, this one would be reached too.
    eng::GameObject* far = test::spawn_soldier(w, "enemies/soldier_patrol", {30, 0, 26});  // 18 from PatrolRight
    test::blindfold(w);
    r.step();
    // 3 units to the side and 1.6 up is about 3.4 units away, well inside the limit of eight.
    player().transform().set_position(soldier("PatrolLeft").transform().position() + eng::Vec3(3, 1.6f, 0));
    r.step(32);
    EXPECT_TRUE(attack("PatrolLeft").enabled());
    EXPECT_FALSE(soldier("PatrolLeft").get_component<ground_patrol_movement>()->enabled());
    EXPECT_TRUE(attack("PatrolRight").enabled());  // 24 units away: alerted
    EXPECT_TRUE(soldier("PatrolRight").get_component<Enemy_Attacking_Control>()->i_am_alarmed);
    EXPECT_FALSE(far->get_component<ground_soldier_attack>()->enabled());  // not by the one alerted
    EXPECT_FALSE(far->get_component<Enemy_Attacking_Control>()->i_am_alarmed);
}

// A tower soldier is added to the range, and shoot() notes where each of its bullets was aimed, in
// the order of firing.
struct Tower : Attack {
    eng::GameObject* tower = nullptr;
    std::vector<eng::Vec3> targets;  // each bullet's target as the shooter wrote it

    void SetUp() override {
        Attack::SetUp();
        eng::GameObject& spot = w.create_object("TowerSpot");
        spot.transform().set_position({0, 6, 30});
        tower = test::spawn_soldier(w, "enemies/soldier_tower", {0, 6, 30});
        // The target is an object at the tower's own position, so the soldier has a place to hold
        // without needing to walk.
        tower->get_component<enemy_movement_tower>()->target_transform = spot.ref();
        test::blindfold(w);
    }
    // Steps until the tower has fired `shots` bullets (a minute at most).
    void shoot(int shots) {
        // Bullets are told apart by serial, not by pointer, because the address of a destroyed
        // bullet may be used again for a new one.
        std::set<std::uint32_t> seen;
        std::vector<enemy_bullet_mover*> bullets;
        auto* atk = tower->get_component<enemy_attacking_tower>();
        for (int i = 0; i < 60 * 60 && atk->bullet_count < shots; ++i) {
            r.step();
            // This finds the bullets of every enemy in the world, so the order in targets is right
            // only while the tower is the one that fires.
            w.find_objects_of_type(bullets);
            for (enemy_bullet_mover* b : bullets)
                if (seen.insert(b->game_object().id().serial).second) targets.push_back(b->target);
        }
    }
};

TEST_F(Tower, EveryFifthBulletFliesAtThePlayerTheOthersAtTheCamera) {
    shoot(10);
    auto* atk = tower->get_component<enemy_attacking_tower>();
    // shoot() also returns when its minute is over, so the number of bullets has to be checked
    // before the targets mean anything.
    ASSERT_GE(atk->bullet_count, 10);
    // The positions are read after the shooting and compared exactly, which works because nothing
    // in this test moves the player.
    const eng::Vec3 player_at = player().transform().position();
    const eng::Vec3 camera_at = player().transform().find("Main Camera")->transform().position();
    for (std::size_t i = 0; i < targets.size(); ++i) {
        SCOPED_TRACE(i + 1);
        // Bullets are counted from 1, so the indexes 4 and 9 are the fifth and tenth bullets,
        // aimed at the player.
        EXPECT_EQ(targets[i], (i + 1) % 5 == 0 ? player_at : camera_at);
    }
}

TEST_F(Tower, WithoutShootingPointsItStaysAndAlternatesShootingAndCrouching) {
    watch(*tower, 8.0);
    EXPECT_GE(count("shooting_state"), 2);
    EXPECT_GE(count("crouch_state"), 2);
    EXPECT_LT(eng::distance(tower->transform().position(), {0, 6, 30}), 0.01f);
}

}  // namespace

namespace {

TEST(MountedGun, FiresABulletEachFrameWhenFramesAreLongerThanItsRate) {
    // A frame of 0.05 s makes the 20 steps below one second of game time.
    eng::Runner r(eng::RunnerOptions{.fixed_dt = 0.05f});
    eng::World& w = r.world();
    eng::MessageLog messages{w};
    test::Sent voice = test::sent_to_tagged(messages, w, "interactive_sound");
    eng::GameObject& player = w.create_object("Player");
    player.set_tag(eng::Name("Player"));
    player.transform().set_position({0, 1.6f, 0});
    eng::GameObject& gun_object = w.create_object("Gun");
    gun_object.transform().set_position({0, 3, 40});
    eng::GameObject& barrel = w.create_object("Barrel", &gun_object);
    auto& gun = gun_object.add_component<enemy_weapon_controller>();
    gun.bullet_prefab = w.load_prefab("enemies/soldier_bullet_tracer");
    gun.bullet_pos = {barrel.ref()};
    gun.min_distance = 10.0f;  // the player is 40 away: it waits to be told
    // These frames show that the gun stays quiet by itself while the player is beyond
    // min_distance.
    r.step(20);
    EXPECT_EQ(voice.count("play_heli_fire_sound"), 0);
    w.send_message(gun_object, "start_firing");
    r.step(20);
    // One sound for each of the 20 frames: a long frame fires one bullet and does not catch up on
    // the others that would have fitted into it.
    EXPECT_EQ(voice.count("play_heli_fire_sound"), 20);
    std::vector<enemy_bullet_mover*> bullets;
    w.find_objects_of_type(bullets);
    // Without this check an empty list would let the loop pass unnoticed.
    ASSERT_FALSE(bullets.empty());
    for (enemy_bullet_mover* b : bullets) {
        const eng::Vec3 off = b->target - eng::Vec3(0, 1.6f, 0);
        // The aim is scattered to one side only: up to 3 units along x and y from the player's
        // position and none along z. The height therefore lies between 1.6 and 4.6.
        EXPECT_TRUE(off.x >= 0 && off.x <= 3 && off.y >= 0 && off.y <= 3 && off.z == 0);
    }
}

}  // namespace
