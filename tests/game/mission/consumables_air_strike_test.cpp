// The air strike in the mission scene: the aircraft lines up behind the
// player, starts its run 1.5 s after the press, hits every kit soldier and
// then every decoy a tenth of a second apart, and is gone 8 s after it came.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/camera_shake.h"
#include "engine/describe.h"
#include "engine/message_log.h"
#include "engine/platform/store.h"
#include "engine/runner.h"
#include "game/mission/consumables/air_strike_movement.h"
#include "game/mission/consumables/store_item_controller.h"
#include "game/mission/game_manager.h"
#include "game/mission/game_starter.h"

namespace {

// One logged message to a target: who received it, which method it named, and the logged time,
// read against eng::time() when the tests subtract pressed_at from it.
struct Hit {
    std::string who;
    std::string what;
    double time;
};

struct AirStrike : ::testing::Test {
    // Declaration order matters here: w is bound to r's world and messages is built on w, so r has
    // to come first. Destruction runs the other way, so the log goes before the runner it listens
    // to.
    eng::Runner r;
    eng::World& w = r.world();
    store_item_controller* items = nullptr;
    eng::GameObject* player = nullptr;
    double pressed_at = 0.0;
    eng::MessageLog messages{w};
    // Ids are kept rather than pointers, so a message still matches its target after a test has
    // destroyed that object.
    std::vector<eng::ObjectId> targets;  // made by target(): the objects whose messages count

    // The stock and the level number are set before the load, because the controller spends from
    // its own copies of the stored counts. A single strike in stock is enough, since each test
    // launches at most one aircraft. A failed assertion here keeps the test body from running.
    void SetUp() override {
        r.store().set_int("air_strike_count", 1);
        GameManager::level_no = 1;
        ASSERT_TRUE(r.load("1"));
        items = w.find_object_of_type<store_item_controller>();
        ASSERT_NE(items, nullptr);
        player = w.find_with_tag(eng::Name("Player"));
        // The scene's radio gives way to a bare object: what it is told is read from the log.
        if (eng::GameObject* radio = w.find_with_tag(eng::Name("interactive_sound"))) eng::destroy(*radio);
        target("Voice", "interactive_sound", {0, 0, 0});
        r.step(1);
        w.find_object_of_type<game_starter>()->start_the_game();
        r.step(10);
    }
    // Makes a bare object that can be found by its tag and registers it for hits(). The returned
    // reference lets a test destroy the object in mid-strike.
    eng::GameObject& target(const char* name, const char* tag, eng::Vec3 at) {
        eng::GameObject& o = w.create_object(name);
        o.set_tag(eng::Name(tag));
        o.transform().set_position(at);
        targets.push_back(o.id());
        return o;
    }
    // The time is taken before the call, so every delay measured from pressed_at includes whatever
    // the press itself does.
    void press() {
        pressed_at = eng::time();
        items->bombard_enemies();
    }
    // Searches afresh on each call and gives null once the aircraft is gone, which is how the
    // tests see the end of its life.
    air_strike_movement* aircraft() { return w.find_object_of_type<air_strike_movement>(); }
    // What the targets were told of the strike, in sending order.
    std::vector<Hit> hits() const {
        std::vector<Hit> out;
        for (const eng::RecordedMessage& m : messages.all()) {
            // The log holds the messages of the whole scene. Matching by id leaves out objects the
            // test did not make, even where they share a tag or a name.
            const bool ours = std::find(targets.begin(), targets.end(), m.target.id()) != targets.end();
            const std::string& what = m.method.str();
            if (ours && (what == "die_with_air_strike" || what == "play_request_air_support"))
                out.push_back({m.target_name, what, m.time});
        }
        return out;
    }
    std::vector<Hit> strikes() const {
        std::vector<Hit> out;
        for (const Hit& h : hits())
            if (h.what == "die_with_air_strike") out.push_back(h);
        return out;
    }
    // Adding 0.5 before the cast rounds to the nearest whole step. With a step of 0.02 s, 1.4 s
    // could divide to 69.9999 and be cut to 69; with the half added it becomes 70.
    void run_seconds(double s) { r.step(static_cast<int>(s / r.fixed_dt() + 0.5)); }
};

TEST_F(AirStrike, KitSoldiersThenDecoysAreHitATenthOfASecondApartFromAboutOneAndAHalfSeconds) {
    // The three share one position, as do the two decoys below, so distance cannot settle the
    // order within a group. The expected order is the order of creation.
    for (const char* name : {"Kit1", "Kit2", "Kit3"}) target(name, "AI", {5, 0, 40});
    for (const char* name : {"Decoy1", "Decoy2"}) target(name, "dummy_player", {-5, 0, 30});
    press();
    run_seconds(1.4);
    EXPECT_TRUE(strikes().empty());
    // This brings the clock to 3.4 s. Five hits starting at 1.5 s end near 1.9 s, plus up to a
    // step of delay for each gap, so a sixth would also have had time to show.
    run_seconds(2.0);
    const std::vector<Hit> got = strikes();
    // The size has to be exact before going on, because the loop below uses the same index for the
    // five names in order.
    ASSERT_EQ(got.size(), 5u);
    const char* order[] = {"Kit1", "Kit2", "Kit3", "Decoy1", "Decoy2"};
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].who, order[i]);
    EXPECT_NEAR(got[0].time - pressed_at, air_strike_movement::wait_before_run, 0.06);
    for (std::size_t i = 1; i < got.size(); ++i) {
        // A gap may run over by one step, since time advances in steps, but may not fall short
        // beyond rounding. The gap from Kit3 to Decoy1 is held to the same bounds, so the change
        // of phase adds no pause.
        const double gap = got[i].time - got[i - 1].time;
        EXPECT_GE(gap, air_strike_movement::hit_interval - 1e-6);
        EXPECT_LE(gap, air_strike_movement::hit_interval + r.fixed_dt() + 1e-6);
    }
    // Support is called for once per strike, not once per hit.
    int voice = 0;
    for (const Hit& h : hits())
        if (h.what == "play_request_air_support") ++voice;
    EXPECT_EQ(voice, 1);
}

TEST_F(AirStrike, OnlyTheTargetsPresentWhenEachPhaseBeginsAreHit) {
    target("Kit1", "AI", {0, 0, 40});
    eng::GameObject& doomed = target("Kit2", "AI", {0, 0, 42});
    target("Kit3", "AI", {0, 0, 44});
    press();
    // Stops on the step that logs the first hit. By then the list of soldiers has been taken but
    // the decoys' turn has not come, which is the moment the changes below depend on.
    r.step_until([&] { return !strikes().empty(); }, 200);
    eng::destroy(doomed);               // gone before its turn: skipped
    target("Latecomer", "AI", {0, 0, 46});  // appeared after the list was taken
    target("Decoy", "dummy_player", {0, 0, 30});  // the decoy list is taken later: it counts
    run_seconds(1.0);
    std::vector<std::string> names;
    for (const Hit& h : strikes()) names.push_back(h.who);
    EXPECT_EQ(names, (std::vector<std::string>{"Kit1", "Kit3", "Decoy"}));
}

TEST_F(AirStrike, TheAircraftFliesTwoHundredUnitsPastThePlayerAtMostAtItsSpeedAndLeavesAfterEightSeconds) {
    press();
    // The aircraft works out its path in its first step, so start_pos and final_pos are read after
    // it.
    r.step(1);
    air_strike_movement* jet = aircraft();
    ASSERT_NE(jet, nullptr);
    const eng::Vec3 aim = player->transform().position();
    EXPECT_NEAR(eng::distance(jet->start_pos, aim), air_strike_movement::lead_in, 1e-3);
    EXPECT_NEAR(eng::distance(jet->final_pos, aim), air_strike_movement::run_out, 1e-3);
    EXPECT_NEAR(eng::distance(jet->start_pos, jet->final_pos), 200.0f, 1e-3);
    EXPECT_LT(eng::distance(jet->transform().position(), jet->start_pos), 1e-3);
    // For unit vectors a dot product above 0.999 means the nose points within about 2.6 degrees of
    // the player.
    EXPECT_GT(eng::dot(jet->transform().forward(), eng::normalized(aim - jet->start_pos)), 0.999f);

    eng::Vec3 last = jet->transform().position();
    float fastest = 0.0f;
    // Stays negative until the aircraft first reaches final_pos, so a run that falls short fails
    // the arrival check below.
    double arrived_at = -1.0;
    while (eng::time() - pressed_at < 7.9) {
        r.step(1);
        // Checked on every step because the lines below read both the fresh lookup and the saved
        // jet pointer, which is good only while the aircraft exists.
        ASSERT_NE(aircraft(), nullptr);
        const eng::Vec3 now = aircraft()->transform().position();
        fastest = std::max(fastest, eng::distance(now, last) / r.fixed_dt());
        if (arrived_at < 0 && eng::distance(now, jet->final_pos) < 1e-3f) arrived_at = eng::time() - pressed_at;
        last = now;
    }
    EXPECT_LE(fastest, air_strike_movement::speed * 1.001f);
    // The wait of 1.5 s plus 200 units at 120 units a second, about 1.67 s, puts the arrival near
    // 3.17 s.
    EXPECT_NEAR(arrived_at, 1.5 + 200.0 / 120.0, 0.1);
    // Moves the clock from 7.9 s to about 8.1 s, just past the end of the aircraft's life.
    run_seconds(0.2);
    EXPECT_EQ(aircraft(), nullptr);
}

TEST_F(AirStrike, ThePausedGameHoldsTheStrike) {
    target("Kit1", "AI", {0, 0, 40});
    press();
    eng::set_time_scale(0.0f);
    // Another test reaches its first hit within 200 steps, so 600 would be ample if the wait
    // counted steps instead of scaled time.
    r.step(600);
    EXPECT_TRUE(strikes().empty());
    EXPECT_NE(aircraft(), nullptr);
    eng::set_time_scale(1.0f);
    run_seconds(2.0);
    EXPECT_EQ(strikes().size(), 1u);
}

TEST_F(AirStrike, TheRunShakesTheMainCamera) {
    eng::GameObject* camera = w.find_with_tag(eng::Name("MainCamera"));
    ASSERT_NE(camera, nullptr);
    eng::CameraShake* shake = camera->get_component<eng::CameraShake>();
    ASSERT_NE(shake, nullptr);
    press();
    // The two checks, at 1.4 s and 1.6 s, bracket the start of the run at 1.5 s: the shake belongs
    // to the run, not to the press.
    run_seconds(1.4);
    EXPECT_FALSE(shake->shaking());
    run_seconds(0.2);
    EXPECT_TRUE(shake->shaking());
}

TEST_F(AirStrike, AnAircraftWithoutAPlayerWaitsOutItsLifeWithoutStriking) {
    target("Kit1", "AI", {0, 0, 40});
    player->set_active(false);
    // The aircraft is made straight from the controller's template, because bombard_enemies()
    // launches nothing when the player cannot be found.
    eng::GameObject* jet = w.instantiate(items->jet, {0, 10, 0}, eng::quat_identity);
    ASSERT_NE(jet, nullptr);
    r.step(1);
    EXPECT_TRUE(r.log().contains("Player not found"));
    // With the single step above this stays just under 8 s; the 0.3 s further down carries it
    // past. Having no player changes neither the lifetime nor the place where the aircraft was
    // put.
    run_seconds(7.8);
    ASSERT_NE(aircraft(), nullptr);
    EXPECT_LT(eng::distance(aircraft()->transform().position(), {0, 10, 0}), 1e-4f);
    EXPECT_TRUE(strikes().empty());
    run_seconds(0.3);
    EXPECT_EQ(aircraft(), nullptr);
}

}  // namespace
